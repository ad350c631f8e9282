/*
 * Compiles and links shader pairs and feeds their uniforms. Build has to succeed before uniforms
 * are looked up, and Use must precede Set, because the location comes from this object's program
 * while the value goes to whichever program is in use.
 */
#include "GLProgram.h"

#include "RenderLog.h"

#include <vector>

namespace
{
// Returns a shader the caller must delete, or 0 after logging the driver's message.
GLuint CompileStage(const char* Name, GLenum Stage, std::initializer_list<const char*> Parts)
{
    const std::vector<const char*> Sources(Parts);
    const GLuint Shader = glCreateShader(Stage);
    // The null length array tells GL that each part is a null-terminated string.
    glShaderSource(Shader, static_cast<GLsizei>(Sources.size()), Sources.data(), nullptr);
    glCompileShader(Shader);
    GLint bOk = GL_FALSE;
    glGetShaderiv(Shader, GL_COMPILE_STATUS, &bOk);
    if (bOk) return Shader;
    char Log[4096] = {};
    glGetShaderInfoLog(Shader, sizeof(Log), nullptr, Log);
    VASTREL_LOG(LogRender, Error, "Shader %s (%s stage) does not compile: %s", Name, Stage == GL_VERTEX_SHADER ? "vertex" : "fragment", Log);
    glDeleteShader(Shader);
    return 0;
}
} // namespace

FGLProgram::~FGLProgram()
{
    if (Program) glDeleteProgram(Program);
}

bool FGLProgram::Build(const char* Name, std::initializer_list<const char*> VertexParts, std::initializer_list<const char*> FragmentParts)
{
    const GLuint Vertex = CompileStage(Name, GL_VERTEX_SHADER, VertexParts);
    // Compiled even if the vertex stage failed, so one run logs the errors of both.
    const GLuint Fragment = CompileStage(Name, GL_FRAGMENT_SHADER, FragmentParts);
    if (!Vertex || !Fragment)
    {
        if (Vertex) glDeleteShader(Vertex);
        if (Fragment) glDeleteShader(Fragment);
        return false;
    }
    const GLuint Linked = glCreateProgram();
    glAttachShader(Linked, Vertex);
    glAttachShader(Linked, Fragment);
    glLinkProgram(Linked);
    // Attached shaders are only marked for deletion here; GL frees them along with the program.
    glDeleteShader(Vertex);
    glDeleteShader(Fragment);
    GLint bOk = GL_FALSE;
    glGetProgramiv(Linked, GL_LINK_STATUS, &bOk);
    if (!bOk)
    {
        char Log[4096] = {};
        glGetProgramInfoLog(Linked, sizeof(Log), nullptr, Log);
        VASTREL_LOG(LogRender, Error, "Shader %s does not link: %s", Name, Log);
        glDeleteProgram(Linked);
        return false;
    }
    // Set only after a successful link, so a failed build leaves Program unchanged.
    Program = Linked;
    return true;
}

GLint FGLProgram::Location(const char* Name)
{
    const auto Found = Locations.find(Name);
    if (Found != Locations.end()) return Found->second;
    const GLint Value = glGetUniformLocation(Program, Name);
    // A missing name is cached as -1 too, so it is asked for only once.
    Locations.emplace(Name, Value);
    return Value;
}

void FGLProgram::Set(const char* Name, const FMatrix& Value)
{
    float Floats[16];
    ToGLMatrix(Value, Floats);
    glUniformMatrix4fv(Location(Name), 1, GL_FALSE, Floats);
}

void ToGLMatrix(const FMatrix& Matrix, float Out[16])
{
    // Keeps the element order. A row-vector matrix has its translation in row 3, which lands in
    // Out[12] to Out[14], where GL's column-major layout expects it.
    for (int32 Row = 0; Row < 4; ++Row)
        for (int32 Column = 0; Column < 4; ++Column) Out[Row * 4 + Column] = static_cast<float>(Matrix.M[Row][Column]);
}
