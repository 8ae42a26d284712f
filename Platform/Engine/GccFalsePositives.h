#pragma once
// Silences one warning of GCC's around the statements between the two macros,
// where GCC 12's optimiser reports a fault that the code does not have. Each use
// names the bug it works around; on other compilers the macros are empty.
//
// Known false positives of GCC 12 (-O2 and above), each seen in this tree:
// - "-Wrestrict": a string literal joined to a temporary std::string
//   ("[" + std::string(name)) inlines std::string::insert, whose overlap check GCC
//   misreads as a copy of 2^63 bytes that "may overlap" (GCC bug 105329).
// - "-Wstringop-overflow": std::vector<std::uint8_t>::insert of a few bytes into
//   a vector with reserved room is reported as "writing 1 or more bytes into a
//   region of size 0" (GCC bug 106199).
// - "-Wmaybe-uninitialized": destroying a std::optional<std::string> member of a
//   local table reads "_M_engaged may be used uninitialized" (GCC bug 80635); with
//   the sanitizers on, assigning to a std::variant that holds no std::string yet
//   reads the string alternative as "may be used uninitialized" (the same bug).
//   std::regex's compiler meets the same misreading inside <regex> itself, where no
//   statement of ours can silence it; the tests match patterns with RE2 instead.
//
//   RUNTIME_GCC_FALSE_POSITIVE_BEGIN("-Wrestrict")  // GCC bug 105329
//   return "[" + std::string(name) + "]";
//   RUNTIME_GCC_FALSE_POSITIVE_END

#if defined(__GNUC__) && !defined(__clang__)
#define RUNTIME_GCC_PRAGMA(text) _Pragma(#text)
#define RUNTIME_GCC_FALSE_POSITIVE_BEGIN(warning) \
    RUNTIME_GCC_PRAGMA(GCC diagnostic push) RUNTIME_GCC_PRAGMA(GCC diagnostic ignored warning)
#define RUNTIME_GCC_FALSE_POSITIVE_END RUNTIME_GCC_PRAGMA(GCC diagnostic pop)
#else
#define RUNTIME_GCC_FALSE_POSITIVE_BEGIN(warning)
#define RUNTIME_GCC_FALSE_POSITIVE_END
#endif
