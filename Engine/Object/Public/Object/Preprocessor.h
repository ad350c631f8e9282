// Preprocessor helpers for the reflection macros: apply a macro to every argument of a list.
#pragma once

// Rescans give 4^5 = 1024 expansions, far more than any property or function list needs.
#define VASTREL_PP_EXPAND(...) VASTREL_PP_EXPAND4(VASTREL_PP_EXPAND4(VASTREL_PP_EXPAND4(VASTREL_PP_EXPAND4(__VA_ARGS__))))
#define VASTREL_PP_EXPAND4(...) VASTREL_PP_EXPAND3(VASTREL_PP_EXPAND3(VASTREL_PP_EXPAND3(VASTREL_PP_EXPAND3(__VA_ARGS__))))
#define VASTREL_PP_EXPAND3(...) VASTREL_PP_EXPAND2(VASTREL_PP_EXPAND2(VASTREL_PP_EXPAND2(VASTREL_PP_EXPAND2(__VA_ARGS__))))
#define VASTREL_PP_EXPAND2(...) VASTREL_PP_EXPAND1(VASTREL_PP_EXPAND1(VASTREL_PP_EXPAND1(VASTREL_PP_EXPAND1(__VA_ARGS__))))
#define VASTREL_PP_EXPAND1(...) __VA_ARGS__

#define VASTREL_PP_PARENS ()

// VASTREL_PP_FOR_EACH(M, Context, a, b, c) expands to M(Context, a) M(Context, b) M(Context, c).
#define VASTREL_PP_FOR_EACH(Macro, Context, ...) __VA_OPT__(VASTREL_PP_EXPAND(VASTREL_PP_FOR_EACH_STEP(Macro, Context, __VA_ARGS__)))
#define VASTREL_PP_FOR_EACH_STEP(Macro, Context, First, ...) \
    Macro(Context, First) __VA_OPT__(VASTREL_PP_FOR_EACH_AGAIN VASTREL_PP_PARENS(Macro, Context, __VA_ARGS__))
#define VASTREL_PP_FOR_EACH_AGAIN() VASTREL_PP_FOR_EACH_STEP

#define VASTREL_PP_CONCAT_INNER(A, B) A##B
#define VASTREL_PP_CONCAT(A, B) VASTREL_PP_CONCAT_INNER(A, B)
