// quorel-cli run as a process, as a script would run it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "Proceso.h"

using prueba::Ejecutar;
using prueba::Salida;

namespace {

Salida Cli(const std::vector<std::string>& args, const std::string& entrada = "") {
    return Ejecutar(QUOREL_CLI, args, entrada, {"LC_ALL=C.UTF-8"});
}

std::vector<std::string> Lineas(const std::string& texto) {
    std::vector<std::string> lineas;
    std::istringstream in(texto);
    for (std::string l; std::getline(in, l);) lineas.push_back(l);
    return lineas;
}

}  // namespace

TEST(Cli, ResumenYFormas) {
    const Salida s = Cli(
        {"25", "50", "75", "100", "3", "6", "0", "0", "0", "0", "--way", "952", "--way", "1999"});
    ASSERT_EQ(s.estado, 0) << s.err;
    EXPECT_EQ(s.err, "");
    const auto l = Lineas(s.out);
    ASSERT_EQ(l.size(), 12u);
    EXPECT_EQ(l[0], "Encontrados: 1602");
    EXPECT_EQ(l[1], "Faltan: 398");
    EXPECT_TRUE(l[2].starts_with("Tiempo de ejecución: ") && l[2].ends_with(" milisec.")) << l[2];
    EXPECT_TRUE(l[3].starts_with("Sin solución: 340, 554, 574, 610, 640, 667, ")) << l[3];
    EXPECT_EQ(std::vector<std::string>(l.begin() + 4, l.end()),
              (std::vector<std::string>{
                  "Forma de calcular el 952:", "75 * 3 = 225", "100 + 6 = 106", "225 * 106 = 23850",
                  "23850 - 50 = 23800", "23800 / 25 = 952",
                  "Forma de calcular el 1999:", "No existe solución para el 1999."}));
}

TEST(Cli, EntradaMalaUnaLineaYEstado2) {
    const std::vector<std::vector<std::string>> casos = {
        {"1", "2", "x"},
        {"1", "2", "201"},
        {"1", "2"},
        {},
        {"--bogus", "1", "2", "3"},
        {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"},
        {"1", "2", "3", "--way"},
    };
    for (const auto& args : casos) {
        SCOPED_TRACE(::testing::PrintToString(args));
        const Salida s = Cli(args);
        EXPECT_EQ(s.estado, 2);
        EXPECT_EQ(s.out, "");
        EXPECT_TRUE(s.err.starts_with("quorel-cli: ")) << s.err;
        EXPECT_EQ(Lineas(s.err).size(), 1u) << s.err;
    }
}

TEST(Cli, JsonCompleto) {
    const Salida s = Cli({"--json", "1", "2", "3"});
    ASSERT_EQ(s.estado, 0) << s.err;
    const auto json = nlohmann::json::parse(s.out);
    EXPECT_EQ(json["found"], 9);
    EXPECT_EQ(json["numbers"][6].dump(),
              R"({"lines":["3 * 2 = 6","6 + 1 = 7"],"n":7,"steps":[[2,3,3],[1,2,1]]})");
}

TEST(Cli, BatchSigueTrasUnaLineaMala) {
    const Salida s = Cli({"--batch"}, "1 2 3\n\n1 2 x\n4,2,8\n1 2\n");
    ASSERT_EQ(s.estado, 0) << s.err;
    const auto l = Lineas(s.out);
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(nlohmann::json::parse(l[0])["found"], 9);
    EXPECT_EQ(nlohmann::json::parse(l[1]),
              nlohmann::json::parse(R"({"error":"«x» no es un número escrito solo con cifras"})"));
    EXPECT_EQ(nlohmann::json::parse(l[2])["found"], 17);
    EXPECT_TRUE(nlohmann::json::parse(l[3]).contains("error"));

    const Salida full = Cli({"--batch", "--full"}, "1 2 3\n");
    EXPECT_EQ(nlohmann::json::parse(full.out)["numbers"].size(), 9u);
}

TEST(Cli, AyudaYVersion) {
    const Salida ayuda = Cli({"--help"});
    EXPECT_EQ(ayuda.estado, 0);
    EXPECT_TRUE(ayuda.out.starts_with("Uso: quorel-cli")) << ayuda.out;
    const Salida version = Cli({"--version"});
    EXPECT_EQ(version.estado, 0);
    EXPECT_EQ(version.out, "quorel-cli " QUOREL_VERSION "\n");
}

// Whatever a user or a script throws at it: one Spanish line on stderr, status 2, and
// nothing at all on stdout.
TEST(Cli, EntradaHostil) {
    const std::string grande(100, '9');
    const std::vector<std::vector<std::string>> casos = {
        {"1", "2", "uno"},
        {"1", "2", "+3"},
        {"1", "2", "-3"},
        {"1", "2", "1e3"},
        {"1", "2", "0x10"},
        {"1", "2", "2.5"},
        {"1", "2", ""},
        {"", "", ""},
        {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"},
        {"1", "2", grande},
        {"1", "2", "18446744073709551617"},
        {"1", "2", "\xd9\xa3"},      // ARABIC-INDIC DIGIT THREE
        {"1", "2", "\xef\xbc\x93"},  // FULLWIDTH DIGIT THREE
        {"1", "2", "\x01\xff\xfe"},
        {"1", "2", "3\n4"},
        {"1", "2", "3", "--way", "abc"},
        {"1", "2", "3", "--way", "-1"},
        {"1", "2", "3", "--way=" + grande},
        {"--batch", "--bogus"},
        {"--batch", "--way", "3"},
        {"-"},
        {"--"},
        {"---"},
        {std::string(1 << 16, 'x')},
    };
    for (const auto& args : casos) {
        SCOPED_TRACE(::testing::PrintToString(args).substr(0, 200));
        const Salida s = Cli(args);
        EXPECT_EQ(s.estado, 2);
        EXPECT_EQ(s.out, "");
        EXPECT_TRUE(s.err.starts_with("quorel-cli: ")) << s.err;
        EXPECT_EQ(Lineas(s.err).size(), 1u) << s.err;
        EXPECT_LT(s.err.size(), 300u);
    }
}

// In --batch a bad line gets an error object of its own and the lines after it are still
// answered; every line of the output is a whole JSON object.
TEST(Cli, BatchHostil) {
    const std::string entrada = "1 2 3\n" + std::string(1 << 20, '7') + "\n" +
                                std::string("\x00\x01\xff 2 3\n", 8) + "1 2 3 4 5 6 7 8 9 10 11\n" +
                                "1e3 2 3\n\n   \n4 2 8";
    const Salida s = Cli({"--batch"}, entrada);
    ASSERT_EQ(s.estado, 0) << s.err;
    const auto l = Lineas(s.out);
    ASSERT_EQ(l.size(), 6u);
    const std::vector<bool> error = {false, true, true, true, true, false};
    for (size_t k = 0; k < l.size(); ++k) {
        SCOPED_TRACE(k);
        const auto json = nlohmann::json::parse(l[k]);
        EXPECT_EQ(json.contains("error"), error[k]);
        EXPECT_LT(l[k].size(), 100000u);
    }
    EXPECT_EQ(nlohmann::json::parse(l.back())["found"], 17);
}

// A closed stdout is a failed write: said on stderr, status 2, no signal.
TEST(Cli, SalidaCerrada) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"1", "2", "3"}, {"--json", "25", "50", "75", "100", "3", "6"}, {"--help"}}) {
        SCOPED_TRACE(::testing::PrintToString(args));
        const Salida s = Ejecutar(QUOREL_CLI, args, "", {"LC_ALL=C.UTF-8"}, true);
        EXPECT_EQ(s.estado, 2);
        EXPECT_EQ(Lineas(s.err).size(), 1u) << s.err;
        EXPECT_TRUE(s.err.starts_with("quorel-cli: ")) << s.err;
    }
    const Salida batch = Ejecutar(QUOREL_CLI, {"--batch"}, "1 2 3\n4 5 6\n", {}, true);
    EXPECT_EQ(batch.estado, 2);
    EXPECT_EQ(Lineas(batch.err).size(), 1u) << batch.err;
}
