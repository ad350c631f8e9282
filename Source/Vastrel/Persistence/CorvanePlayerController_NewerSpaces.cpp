// Spaces written by a newer version of the program: never loaded, and copied aside before any save may replace
// them, so the user keeps the newer space whole.
#include "Frame/CorvanePlayerController.h"
#include "Persistence/CorvaneSpaceSlotBackups.h"

namespace
{
FText Text(const char* Utf8) { return FText::FromString(FString(Utf8)); }
} // namespace

void ACorvanePlayerController::KeepNewerVersionSpace(const FString& SlotName, int32 FormatVersion)
{
    const FString Backup = FCorvaneSpaceSlotBackups::KeepNewerVersionSlot(SlotName);
    if (Backup.IsEmpty())
    {
        UnkeptNewerVersionSlots.AddUnique(SlotName);
        SystemMenuMessage = FText::Format(Text("더 새로운 버전(형식 {0})으로 저장된 공간이라 불러오지 않았습니다. 원본을 따로 보관하지 못해 "
                                               "이 슬롯에는 저장하지 않습니다."),
                                          FText::AsNumber(FormatVersion));
    }
    else
    {
        UnkeptNewerVersionSlots.Remove(SlotName);
        SystemMenuMessage = FText::Format(Text("더 새로운 버전(형식 {0})으로 저장된 공간이라 불러오지 않았습니다. 원본은 {1}에 보관했습니다."),
                                          FText::AsNumber(FormatVersion), FText::FromString(FCorvaneSpaceSlotBackups::GetBackupPath(Backup)));
    }
    ShowToast(Text("새 버전의 공간이라 불러오지 않았습니다"), false);
}

bool ACorvanePlayerController::IsNewerVersionSpaceUnkept(const FString& SlotName)
{
    if (!UnkeptNewerVersionSlots.Contains(SlotName)) return false;
    // The copy may work now (space freed, folder writable again).
    if (FCorvaneSpaceSlotBackups::KeepNewerVersionSlot(SlotName).IsEmpty()) return true;
    UnkeptNewerVersionSlots.Remove(SlotName);
    return false;
}
