// Each test works inside its own top-level outer, destroyed and collected afterwards.
#pragma once

#include "ObjectTestTypes.h"

#include <gtest/gtest.h>

class FObjectTest : public testing::Test
{
protected:
    void SetUp() override { Outer = NewObject<UObject>(); }
    void TearDown() override
    {
        if (IsValid(Outer)) Outer->MarkAsGarbage();
        FObjectRegistry::CollectGarbage();
    }

    UObject* Outer = nullptr;
};
