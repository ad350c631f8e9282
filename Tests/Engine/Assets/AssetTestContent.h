// A content folder made by the test: files are written under a fresh temporary folder that the asset registry
// reads instead of the project's Content, and everything goes again at the end.
#pragma once

#include "Assets/AssetRegistry.h"
#include "Core/FileHelper.h"
#include "Core/Paths.h"
#include "Object/ObjectRegistry.h"
#include "World/SceneComponent.h"
#include "World/World.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

class AssetContentTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const ::testing::TestInfo* Info = ::testing::UnitTest::GetInstance()->current_test_info();
        Root = (std::filesystem::temp_directory_path() /
                ("vastrel-content-" + std::to_string(::getpid()) + "-" + Info->name())).string();
        std::filesystem::remove_all(Root);
        FAssetRegistry::Get().SetContentDir(FString(Root));
        World = UWorld::CreateWorld("TestMap");
    }
    void TearDown() override
    {
        World->MarkAsGarbage();
        FObjectRegistry::CollectGarbage();
        FAssetRegistry::Get().SetContentDir(FString());
        std::filesystem::remove_all(Root);
    }

    // RelativePath below the content folder, e.g. "Maps/Test.json".
    void WriteContent(const char* RelativePath, const char* Text)
    {
        ASSERT_TRUE(FFileHelper::SaveStringToFile(FString(Text), FPaths::Combine(FString(Root), FString(RelativePath))));
    }

    std::string Root;
    UWorld* World = nullptr;
};

// A component and an actor with reflected settings, for template and level tests.
class UTestLampComponent : public USceneComponent
{
    VASTREL_CLASS(UTestLampComponent, USceneComponent)

public:
    float Intensity = 1.0f;
    FLinearColor LightColor = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
    FName Profile;
};

class ATestLampActor : public AActor
{
    VASTREL_CLASS(ATestLampActor, AActor)

public:
    ATestLampActor();

    int32 Score = 0;
    TObjectPtr<UTestLampComponent> Lamp;
};
