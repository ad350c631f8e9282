// The game module's anchor: keeps the library non-empty before its subsystems land.
namespace Vastrel::Game
{
const char* ModuleName() { return "Vastrel"; }
}
