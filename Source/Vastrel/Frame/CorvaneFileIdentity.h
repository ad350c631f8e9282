// The one rule for "the same file" that every list of user files follows (playlist, inventory models, saved model
// paths): the same full path, or two names of one file on disk (a link, or letter case on a file system that
// ignores it). Names that differ only in case are two files where the file system keeps case.
#pragma once

#include "Core/String.h"

bool CorvaneIsSameFile(const FString& A, const FString& B);
// Full, with forward slashes (a backslash counts as a separator).
FString CorvaneFullFilePath(const FString& Path);
