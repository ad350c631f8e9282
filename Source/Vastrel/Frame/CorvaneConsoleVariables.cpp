/*
 * Defines the console variables that the header declares extern, each with its console name, its
 * default of false and its help text. Being globals, they are constructed during static
 * initialisation, before start-up code reads them.
 */
#include "Frame/CorvaneConsoleVariables.h"

TAutoConsoleVariable<bool> CVarCorvaneStartInCharacterMode("Corvane.StartInCharacterMode", false,
                                                           "Starts PIE in the Voziruzadovar Tavinne character mode.");
TAutoConsoleVariable<bool> CVarCorvaneStartInCreationMode("Corvane.StartInCreationMode", false,
                                                          "Starts PIE directly in Corvane runtime creation mode.");
TAutoConsoleVariable<bool> CVarCorvaneStartWithUnitPlacement("Corvane.StartWithUnitPlacement", false,
                                                             "Starts PIE in character mode with the unit placement panel open.");
