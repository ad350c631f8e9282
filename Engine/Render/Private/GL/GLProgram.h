// FGLProgram: a linked vertex + fragment program with its uniform locations looked up once by name.
// Compile and link errors are logged with the driver's text; the program is then invalid and draws nothing.
#pragma once

#include "Core/Math/Math.h"

#include <epoxy/gl.h>

#include <initializer_list>
#include <string>
#include <unordered_map>

class FGLProgram
{
public:
    FGLProgram() = default;
    ~FGLProgram();
    FGLProgram(const FGLProgram&) = delete;
    FGLProgram& operator=(const FGLProgram&) = delete;

    // Each stage is the concatenation of its parts (the first part carries the #version line).
    bool Build(const char* Name, std::initializer_list<const char*> VertexParts, std::initializer_list<const char*> FragmentParts);
    bool IsValid() const { return Program != 0; }
    void Use() const { glUseProgram(Program); }

    // --- uniforms (unknown names are ignored, as GL does for location -1)
    GLint Location(const char* Name);
    void Set(const char* Name, int32 Value) { glUniform1i(Location(Name), Value); }
    void Set(const char* Name, float Value) { glUniform1f(Location(Name), Value); }
    void Set(const char* Name, const FVector& Value) { glUniform3f(Location(Name), float(Value.X), float(Value.Y), float(Value.Z)); }
    void Set(const char* Name, const FLinearColor& Value) { glUniform4f(Location(Name), Value.R, Value.G, Value.B, Value.A); }
    void Set3(const char* Name, const FLinearColor& Value) { glUniform3f(Location(Name), Value.R, Value.G, Value.B); }
    void Set(const char* Name, const FVector4& Value) { glUniform4f(Location(Name), float(Value.X), float(Value.Y), float(Value.Z), float(Value.W)); }
    void Set(const char* Name, float X, float Y) { glUniform2f(Location(Name), X, Y); }
    void Set(const char* Name, const FMatrix& Value);

private:
    GLuint Program = 0;
    std::unordered_map<std::string, GLint> Locations;
};

// Float copy of a row-vector FMatrix, laid out as GL wants it (see FMatrix).
void ToGLMatrix(const FMatrix& Matrix, float Out[16]);
