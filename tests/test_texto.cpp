// The text of numbers, as the window's time field and the companion's summary show them.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#endif

#include "Texto.h"

TEST(FloatToStr, FormatoGeneralConQuinceCifras) {
    struct Caso {
        double valor;
        const char* punto;
        const char* coma;
    };
    const Caso casos[] = {
        {0, "0", "0"},
        {-0.0, "0", "0"},
        {1, "1", "1"},
        {1.2345, "1.2345", "1,2345"},
        {0.841234, "0.841234", "0,841234"},
        {60.5, "60.5", "60,5"},
        {-2.5, "-2.5", "-2,5"},
        {1234567.125, "1234567.125", "1234567,125"},
        {1.0 / 3, "0.333333333333333", "0,333333333333333"},
        {2.0 / 3, "0.666666666666667", "0,666666666666667"},
        {123456789012345.6, "123456789012346", "123456789012346"},
        {999999999999999.0, "999999999999999", "999999999999999"},
        {1e15, "1E15", "1E15"},
        {1.5e20, "1.5E20", "1,5E20"},
        {0.00001, "0.00001", "0,00001"},
        {0.000012345, "0.000012345", "0,000012345"},
        {0.0000099, "9.9E-6", "9,9E-6"},
        {-1e-7, "-1E-7", "-1E-7"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.punto);
        EXPECT_EQ(FloatToStr(c.valor, "."), c.punto);
        EXPECT_EQ(FloatToStr(c.valor, ","), c.coma);
    }
}

TEST(IntToStr, CifrasSinAgrupar) {
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(1602), "1602");
    EXPECT_EQ(IntToStr(-7), "-7");
    EXPECT_EQ(IntToStr(2147483647), "2147483647");
}

#ifdef _WIN32

// The user's setting in the regional options, changed as the control panel changes it and put
// back afterwards: any separator it holds, of several bytes in UTF-8 too.
TEST(FloatToStr, ElSeparadorDelUsuario) {
    wchar_t antes[16];
    ASSERT_GT(GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, antes, 16), 0);
    struct Caso {
        const wchar_t* ajuste;
        const char* texto;
    };
    const Caso casos[] = {
        {L",", "0,5"},
        {L".", "0.5"},
        {L"\u066b", "0\u066b5"},
        {L"::", "0::5"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, c.ajuste));
        EXPECT_EQ(FloatToStr(0.5), c.texto);
        EXPECT_EQ(FloatToStr(1.5e20), std::string("1") + (c.texto + 1) + "E20");
    }
    EXPECT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, antes));
}

#else

// The locales come from the test fixture that compiles them into QUOREL_LOCPATH.
TEST(FloatToStr, ElSeparadorDelUsuario) {
    ASSERT_EQ(setenv("LOCPATH", QUOREL_LOCPATH, 1), 0);
    struct Caso {
        const char* variable;
        const char* valor;
        const char* texto;
    };
    const Caso casos[] = {
        {"LC_ALL", "es_ES.UTF-8", "0,5"},
        {"LC_ALL", "en_US.UTF-8", "0.5"},
        {"LC_NUMERIC", "es_ES.UTF-8", "0,5"},
        {"LANG", "es_ES.UTF-8", "0,5"},
        {"LANG", "C.UTF-8", "0.5"},
        {"LC_ALL", "xx_YY.UTF-8", "0.5"},  // not installed: the point
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.variable) + "=" + c.valor);
        for (const char* v : {"LC_ALL", "LC_NUMERIC", "LANG"}) unsetenv(v);
        setenv(c.variable, c.valor, 1);
        EXPECT_EQ(FloatToStr(0.5), c.texto);
    }
}

// The toolkit sets the process's locale from the environment: the text must not depend on
// that, also where the decimal separator takes two bytes (U+066B in Pashto).
TEST(FloatToStr, ConElLocaleDelProcesoPuesto) {
    ASSERT_EQ(setenv("LOCPATH", QUOREL_LOCPATH, 1), 0);
    for (const char* v : {"LC_ALL", "LC_NUMERIC", "LANG"}) unsetenv(v);
    setenv("LC_ALL", "ps_AF.UTF-8", 1);
    ASSERT_NE(std::setlocale(LC_ALL, ""), nullptr);
    EXPECT_EQ(platform::userDecimalSeparator(), "\u066b");
    EXPECT_EQ(FloatToStr(37.437565), "37\u066b437565");
    EXPECT_EQ(FloatToStr(-0.000012345), "-0\u066b000012345");
    EXPECT_EQ(FloatToStr(1.5e20), "1\u066b5E20");
    std::setlocale(LC_ALL, "C");
}

#endif
