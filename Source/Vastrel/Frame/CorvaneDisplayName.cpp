/*
 * Works on the trimmed copy, where the first rule that fails picks the message, and writes OutName
 * only on success.
 */
#include "Frame/CorvaneDisplayName.h"

namespace
{
constexpr int32 MaxDisplayNameUnits = 10;
} // namespace

bool ValidateCharacterDisplayName(const FString& NewName, FString& OutName, FString& OutError)
{
    const FString Trimmed = NewName.TrimStartAndEnd();
    if (Trimmed.IsEmpty())
    {
        OutError = FString("이름을 입력해 주세요.");
        return false;
    }
    if (Trimmed.Len() > MaxDisplayNameUnits)
    {
        OutError = FString("이름은 10자 이내로 입력해 주세요.");
        return false;
    }
    for (int32 Index = 0; Index < Trimmed.Len(); ++Index)
    {
        // Catches a tab or line break inside the name; those at its ends are already trimmed away.
        if (Trimmed[Index] < 0x20)
        {
            OutError = FString("줄바꿈이나 제어 문자는 이름에 사용할 수 없습니다.");
            return false;
        }
    }
    OutName = Trimmed;
    return true;
}
