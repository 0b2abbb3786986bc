// quorel-cli run as a process, as a script would run it.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "Proceso.h"

using prueba::Ejecutar;
using prueba::Opciones;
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

// Bad input: exit status 2, nothing on stdout, one line on stderr that names the program.
void RechazadaEnUnaLinea(const std::vector<std::string>& args) {
    SCOPED_TRACE(::testing::PrintToString(args).substr(0, 200));
    const Salida s = Cli(args);
    EXPECT_EQ(s.estado, 2);
    EXPECT_EQ(s.out, "");
    EXPECT_TRUE(s.err.starts_with("quorel-cli: ")) << s.err;
    EXPECT_EQ(Lineas(s.err).size(), 1u) << s.err;
    EXPECT_LT(s.err.size(), 300u);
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
        {"1", "2", "3", "--target", "2001"},
        {"--batch", "--target", "5"},
        {"--survey", "--target=5"},
        {"--jobs", "0", "1", "2", "3"},
        {"--jobs=257", "1", "2", "3"},
        {"--targets", "1-5", "1", "2", "3"},
    };
    for (const auto& args : casos) RechazadaEnUnaLinea(args);
}

// --way's ways first, then each target's, in the order given; with --json, the targets.
TEST(Cli, Objetivos) {
    const Salida s = Cli(
        {"25", "50", "75", "100", "3", "6", "--target", "1999", "--way", "952", "--target", "952"});
    ASSERT_EQ(s.estado, 0) << s.err;
    const auto l = Lineas(s.out);
    const std::vector<std::string> cabeceras = {
        "Forma de calcular el 952:", "Forma de calcular el 1999:",
        "Más cercano por debajo: 1997 (a 2)", "Más cercano por encima: 2000 (a 1)",
        "Forma de calcular el 952:"};
    std::vector<std::string> vistas;
    for (const std::string& linea : l)
        if (linea.starts_with("Forma") || linea.starts_with("Más")) vistas.push_back(linea);
    EXPECT_EQ(vistas, cabeceras);

    const Salida j = Cli({"--json", "--target", "1999", "25", "50", "75", "100", "3", "6"});
    ASSERT_EQ(j.estado, 0) << j.err;
    const auto json = nlohmann::json::parse(j.out);
    ASSERT_EQ(json["targets"].size(), 1u);
    EXPECT_EQ(json["targets"][0]["reached"], false);
    EXPECT_EQ(json["targets"][0]["nearest"][1]["n"], 2000);
    EXPECT_EQ(json["unreached"].size(), 398u);
}

// One search on one thread, on three and on every core writes the same, but for its time; so
// do the lines of --batch. Ten large numbers spread over the threads and stop in a leaf.
TEST(Cli, UnaBusquedaEnVariosHilos) {
    const auto sinTiempo = [](const std::string& texto) {
        nlohmann::json json = nlohmann::json::parse(texto);
        json.erase("ms");
        return json;
    };
    const std::vector<std::string> diez = {"200", "199", "198", "197", "196",
                                           "195", "194", "193", "192", "191"};
    std::vector<nlohmann::json> vistos;
    for (const std::vector<std::string>& hilos :
         std::vector<std::vector<std::string>>{{"--jobs", "1"}, {"--jobs=3"}, {}}) {
        std::vector<std::string> args = hilos;
        args.push_back("--json");
        args.insert(args.end(), diez.begin(), diez.end());
        const Salida s = Cli(args);
        ASSERT_EQ(s.estado, 0) << s.err;
        vistos.push_back(sinTiempo(s.out));
    }
    EXPECT_EQ(vistos[0]["found"], 2000);
    EXPECT_EQ(vistos[1], vistos[0]);
    EXPECT_EQ(vistos[2], vistos[0]);

    const std::string series = "200 199 198 197 196 195 194 193 192 191\n25 50 75 100 3 6\n";
    const Salida uno = Cli({"--batch", "--full", "--jobs", "1"}, series);
    const Salida dos = Cli({"--batch", "--full", "--jobs", "2"}, series);
    ASSERT_EQ(uno.estado, 0) << uno.err;
    ASSERT_EQ(dos.estado, 0) << dos.err;
    const auto l1 = Lineas(uno.out), l2 = Lineas(dos.out);
    ASSERT_EQ(l1.size(), 2u);
    ASSERT_EQ(l2.size(), 2u);
    for (size_t k = 0; k < 2; ++k) EXPECT_EQ(sinTiempo(l2[k]), sinTiempo(l1[k])) << k;
}

TEST(Cli, JsonCompleto) {
    const Salida s = Cli({"--json", "1", "2", "3"});
    ASSERT_EQ(s.estado, 0) << s.err;
    const auto json = nlohmann::json::parse(s.out);
    EXPECT_EQ(json["found"], 9);
    EXPECT_EQ(json["numbers"][6].dump(),
              R"({"lines":["3 * 2 = 6","6 + 1 = 7"],"n":7,"steps":[[2,3,3],[1,2,1]]})");
}

// Every line is answered, a bad one with an error object that says which line it was; a run
// with a bad line ends with status 2, so a script can tell.
TEST(Cli, BatchSigueTrasUnaLineaMala) {
    const Salida s = Cli({"--batch"}, "1 2 3\n\n1 2 x\n4,2,8\n1 2\n");
    EXPECT_EQ(s.estado, 2) << s.err;
    EXPECT_EQ(s.err, "");
    const auto l = Lineas(s.out);
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(nlohmann::json::parse(l[0])["found"], 9);
    EXPECT_EQ(l[1], R"({"error":"«x» no es un número escrito solo con cifras","line":3})");
    EXPECT_EQ(nlohmann::json::parse(l[2])["found"], 17);
    EXPECT_EQ(nlohmann::json::parse(l[3])["line"], 5);
    EXPECT_EQ(Cli({"--batch"}, "1 2 3\n\n4,2,8\n").estado, 0);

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
    for (const auto& args : casos) RechazadaEnUnaLinea(args);
}

// In --batch a bad line gets an error object of its own and the lines after it are still
// answered; every line of the output is a whole JSON object.
TEST(Cli, BatchHostil) {
    const std::string entrada = "1 2 3\n" + std::string(1 << 20, '7') + "\n" +
                                std::string("\x00\x01\xff 2 3\n", 8) + "1 2 3 4 5 6 7 8 9 10 11\n" +
                                "1e3 2 3\n\n   \n4 2 8";
    const Salida s = Cli({"--batch"}, entrada);
    ASSERT_EQ(s.estado, 2) << s.err;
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

// A reader that goes away (| head) ends the program quietly, as it ends pipeline tools, by
// SIGPIPE; a write that fails otherwise (a full disk) is one Spanish line and status 1.
TEST(Cli, SalidaCerradaOLlena) {
    const std::vector<std::vector<std::string>> modos = {
        {"1", "2", "3"}, {"--json", "25", "50", "75", "100", "3", "6"}, {"--help"}, {"--batch"}};
    for (const auto& args : modos) {
        SCOPED_TRACE(::testing::PrintToString(args));
        Opciones o;
        o.entrada = "1 2 3\n4 5 6\n";
        o.entorno = {"LC_ALL=C.UTF-8"};
        o.sinLector = true;
        const Salida cerrada = Ejecutar(QUOREL_CLI, args, o);
        EXPECT_EQ(cerrada.estado, 128 + SIGPIPE);
        EXPECT_EQ(cerrada.err, "");
        o.sinLector = false;
        o.salidaAArchivo = "/dev/full";
        const Salida llena = Ejecutar(QUOREL_CLI, args, o);
        EXPECT_EQ(llena.estado, 1);
        // The system's reason, not a guess at one.
        EXPECT_EQ(llena.err, "quorel-cli: no se pudo escribir la salida (no queda espacio)\n");
    }
}

// What stdin can be when a script starts the program: closed, a folder, a pipe that does not
// block and has nothing yet, an endless line. A read that fails is one Spanish line and
// status 1; a pipe with nothing yet is waited for; a line longer than any set of numbers is
// an error line and is not kept, so memory stays small.
TEST(Cli, EntradasQueNoSonUnArchivoDeTexto) {
    struct Caso {
        const char* nombre;
        Opciones opciones;
        int estado;
        std::vector<std::string> claves;  // per line of stdout, "error" or "found"
    };
    const auto con = [](auto ajusta) {
        Opciones o;
        o.entorno = {"LC_ALL=C.UTF-8"};
        ajusta(o);
        return o;
    };
    const std::string larga = std::string(100 << 20, '1') + "\n1 2 3\n";
    const Caso casos[] = {
        {"cerrada", con([](Opciones& o) { o.sinEntrada = true; }), 1, {}},
        {"carpeta", con([](Opciones& o) { o.entradaDeArchivo = "/tmp"; }), 1, {}},
        {"tubo que no bloquea y espera",
         con([](Opciones& o) {
             o.entradaNoBloqueante = true;
             o.entrada = "1 2 3\n4 5 6\n";
             o.entradaTras_ms = 300;
         }),
         0,
         {"found", "found"}},
        {"una línea de 100 MB",
         con([&](Opciones& o) { o.entrada = larga; }),
         2,
         {"error", "found"}},
        {"/dev/zero, cortado al segundo",
         con([](Opciones& o) {
             o.entradaDeArchivo = "/dev/zero";
             o.acciones = {{1000, [](pid_t pid) { kill(pid, SIGKILL); }}};
         }),
         128 + SIGKILL,
         {"error"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const Salida s = Ejecutar(QUOREL_CLI, {"--batch"}, c.opciones);
        EXPECT_EQ(s.estado, c.estado) << s.err;
        const auto l = Lineas(s.out);
        EXPECT_EQ(l.size(), c.claves.size()) << s.out.substr(0, 200);
        for (size_t k = 0; k < std::min(l.size(), c.claves.size()); ++k)
            EXPECT_TRUE(nlohmann::json::parse(l[k]).contains(c.claves[k])) << l[k];
        if (c.estado == 1) {
            EXPECT_EQ(Lineas(s.err).size(), 1u) << s.err;
            EXPECT_TRUE(s.err.starts_with("quorel-cli: no se pudo leer la entrada")) << s.err;
        }
        EXPECT_LT(s.memoriaKiB, 64 * 1024) << "peak memory";
    }
}

// A stdout that does not block, read by someone slow: "try again" is waited out, not taken
// for a closed pipe, and every byte arrives.
TEST(Cli, UnLectorLentoLoRecibeTodo) {
    for (const auto& [args, entrada] :
         std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"--json", "25", "50", "75", "100", "3", "6"}, ""},
             {{"--batch", "--full"}, "25 50 75 100 3 6\n1 2 3 4 5 6 7\n"}}) {
        SCOPED_TRACE(args.front());
        Opciones o;
        o.entrada = entrada;
        o.entorno = {"LC_ALL=C.UTF-8"};
        o.salidaNoBloqueante = true;
        o.lecturaTras_ms = 300;
        const Salida s = Ejecutar(QUOREL_CLI, args, o);
        ASSERT_EQ(s.estado, 0) << s.err;
        EXPECT_EQ(s.err, "");
        const auto l = Lineas(s.out);
        EXPECT_GT(s.out.size(), 65536u);
        for (const std::string& linea : l) EXPECT_NO_THROW(nlohmann::json::parse(linea));
        EXPECT_EQ(l.size(), entrada.empty() ? 1u : 2u);
    }
}

namespace {

// The options a text names: every word that starts with "-" and a letter.
std::set<std::string> OpcionesNombradas(const std::string& texto) {
    std::set<std::string> opciones;
    const std::regex opcion(R"((^|[^\w-])(--?[a-z][a-z-]*))");
    for (std::sregex_iterator i(texto.begin(), texto.end(), opcion), fin; i != fin; ++i)
        opciones.insert((*i)[2]);
    return opciones;
}

std::string Archivo(const std::string& camino) {
    std::ifstream in(std::string(QUOREL_FUENTES) + "/" + camino);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The part of a manual page from the heading `seccion` to the next one, "\-" read as "-".
std::string Seccion(const std::string& pagina, const std::string& seccion) {
    const size_t desde = pagina.find(".SH " + seccion + "\n");
    if (desde == std::string::npos) return "";
    const size_t hasta = pagina.find("\n.SH ", desde + 1);
    return std::regex_replace(pagina.substr(desde, hasta - desde), std::regex(R"(\\-)"), "-");
}

}  // namespace

// The manual page and the bash completion name the options --help names, no more, no less;
// the help fits in 79 columns and names -h; the manual gives the exit statuses it gives.
TEST(Cli, AyudaManualYCompletadoDicenLoMismo) {
    const Salida ayuda = Cli({"-h"});
    ASSERT_EQ(ayuda.estado, 0);
    const std::string opcionesDeLaAyuda =
        ayuda.out.substr(ayuda.out.find("Opciones:"), ayuda.out.find("Estado de salida"));
    const std::set<std::string> opciones = OpcionesNombradas(opcionesDeLaAyuda);
    EXPECT_TRUE(opciones.contains("-h") && opciones.contains("--help"));
    EXPECT_EQ(opciones.size(), 17u) << ::testing::PrintToString(opciones);
    for (const std::string& linea : Lineas(ayuda.out)) {
        std::u32string caracteres;
        for (size_t k = 0; k < linea.size(); ++k)
            if ((static_cast<unsigned char>(linea[k]) & 0xC0) != 0x80) caracteres += U'x';
        EXPECT_LE(caracteres.size(), 79u) << linea;
    }

    const std::string pagina = Archivo("cli/quorel-cli.1");
    EXPECT_EQ(OpcionesNombradas(Seccion(pagina, "OPCIONES")), opciones);
    const std::string estados = Seccion(pagina, "ESTADO DE SALIDA");
    for (const char* estado : {".B 0\n", ".B 1\n", ".B 2\n"})
        EXPECT_NE(estados.find(estado), std::string::npos) << estado;
    EXPECT_NE(ayuda.out.find("0 si todo fue bien; 1 si algo falló"), std::string::npos);

    // What bash offers after "-", with the completion sourced as bash-completion would.
    const Salida bash = Ejecutar(
        "/bin/bash", {"-c",
                      "source \"$0\"; COMP_WORDS=(quorel-cli -); COMP_CWORD=1; _quorel_cli; "
                      "printf '%s\\n' \"${COMPREPLY[@]}\"",
                      std::string(QUOREL_FUENTES) + "/cli/quorel-cli.bash"});
    ASSERT_EQ(bash.estado, 0) << bash.err;
    const auto ofrecidas = Lineas(bash.out);
    EXPECT_EQ(std::set<std::string>(ofrecidas.begin(), ofrecidas.end()), opciones);
}

namespace {

// A manual page as man shows it on a UTF-8 terminal, without bold or underlining: its lines
// without their indent. groff's warnings go to `avisos`.
std::vector<std::string> Mostrada(const std::string& camino, std::string& avisos) {
    const Salida s = Ejecutar(
        QUOREL_GROFF,
        {"-Kutf8", "-ww", "-man", "-Tutf8", "-P-cbou", std::string(QUOREL_FUENTES) + "/" + camino},
        "", {"LC_ALL=C.UTF-8"});
    avisos = s.err;
    std::vector<std::string> lineas;
    for (std::string linea : Lineas(s.out)) {
        const size_t desde = linea.find_first_not_of(' ');
        lineas.push_back(desde == std::string::npos ? "" : linea.substr(desde));
    }
    return lineas;
}

// The words of `lineas`, one blank between each two: filled text as it reads, whatever
// the line breaks and the justification did.
std::string Corrido(const std::vector<std::string>& lineas) {
    std::string texto;
    for (const std::string& linea : lineas) {
        std::istringstream palabras(linea);
        for (std::string palabra; palabras >> palabra;)
            texto += (texto.empty() ? "" : " ") + palabra;
    }
    return texto;
}

}  // namespace

// Both manual pages, as shown, hold every example and literal as it was meant: quotes,
// dashes, apostrophes and blanks as typed (a command line copied from the page runs), and
// no warning from groff. The --target example is what the program writes.
TEST(Cli, LosManualesSeVenComoSeEscribieron) {
    struct Pagina {
        std::string camino;
        std::vector<std::string> lineas;     // rendered lines, exactly
        std::vector<std::string> literales;  // within one rendered line, exactly
        std::vector<std::string> pasajes;    // in the filled text, blanks aside
    };
    const Pagina paginas[] = {
        {"cli/quorel-cli.1",
         {"quorel-cli [--way X]... [--target X]... [--json] [--jobs N] N1 ... N10",
          "quorel-cli --batch [--full] [--jobs N] < series.txt",
          "quorel-cli --survey [--jobs N] [--targets A-B] [--json]",
          "quorel-cli 25 50 75 100 3 6 --way 952",
          "quorel-cli 25 50 75 100 3 6 --target 340 --json",
          R"(printf '1 2 3\n4,2,8\n' | quorel-cli --batch)",
          "quorel-cli --survey --jobs 2 --targets 101-999",
          "quorel-cli 25 50 75 100 3 6 --target 340",
          "quorel-cli [--ways X]... [--max-ways M] [--check TEXTO] N1 ... N10",
          "quorel-cli 25 50 75 100 3 6 --ways 952 --max-ways 1",
          "quorel-cli 25 50 75 100 3 6 --check '75*3; 100+6; 225*106; 23850-50; 23800/25'",
          "quorel-cli 25 50 75 100 3 6 --check '(75*3*(100+6)-50)/25' --target 952 --json",
          "quorel-cli 25 50 75 100 3 6 --check '75 * 3 = 225; 225 * 6 = 1360'"},
         {R"({"error": ..., "line": N})"},
         {"las series de números seguidos como a-b.", "(por omisión, 101-999)",
          "--target con --batch o --survey."}},
        {"ui/quorel.1",
         {"quorel"},
         {},
         {"y se pulsa CALCULAR: la búsqueda combina",
          "la caja Forma de calcularlo muestra una de las formas más cortas",
          "quorel-cli(1), la misma búsqueda en la terminal."}},
    };
    for (const Pagina& p : paginas) {
        SCOPED_TRACE(p.camino);
        std::string avisos;
        const std::vector<std::string> lineas = Mostrada(p.camino, avisos);
        ASSERT_GT(lineas.size(), 20u);
        EXPECT_EQ(avisos, "");
        const std::set<std::string> todas(lineas.begin(), lineas.end());
        for (const std::string& l : p.lineas) EXPECT_TRUE(todas.contains(l)) << l;
        for (const std::string& l : p.literales)
            EXPECT_TRUE(std::any_of(lineas.begin(), lineas.end(), [&](const std::string& linea) {
                return linea.find(l) != std::string::npos;
            })) << l;
        const std::string corrido = Corrido(lineas);
        for (const std::string& pasaje : p.pasajes)
            EXPECT_NE(corrido.find(pasaje), std::string::npos) << pasaje;
    }

    // The way to 340 and to its nearest numbers, as the page shows them and as the program
    // writes them after its summary.
    std::string avisos;
    const std::vector<std::string> pagina = Mostrada("cli/quorel-cli.1", avisos);
    const std::vector<std::string> escrito =
        Lineas(Cli({"25", "50", "75", "100", "3", "6", "--target", "340"}).out);
    const auto desde = std::find(escrito.begin(), escrito.end(), "Forma de calcular el 340:");
    ASSERT_NE(desde, escrito.end());
    const std::vector<std::string> forma(desde, escrito.end());
    EXPECT_NE(std::search(pagina.begin(), pagina.end(), forma.begin(), forma.end()), pagina.end())
        << ::testing::PrintToString(forma);

    // The same for the examples of --ways and --check: what the page shows after the summary
    // is what the program writes, with the exit status the page gives.
    const Salida formas =
        Cli({"25", "50", "75", "100", "3", "6", "--ways", "952", "--max-ways", "1"});
    ASSERT_EQ(formas.estado, 0);
    const std::vector<std::string> escritas = Lineas(formas.out);
    const std::vector<std::string> tras(escritas.begin() + 4, escritas.end());
    EXPECT_NE(std::search(pagina.begin(), pagina.end(), tras.begin(), tras.end()), pagina.end())
        << ::testing::PrintToString(tras);
    const Salida mal =
        Cli({"25", "50", "75", "100", "3", "6", "--check", "75 * 3 = 225; 225 * 6 = 1360"});
    EXPECT_EQ(mal.estado, 1);
    EXPECT_NE(std::find(pagina.begin(), pagina.end(), Lineas(mal.out).back()), pagina.end());
    for (const auto& ejemplo : std::vector<std::vector<std::string>>{
             {"--check", "75*3; 100+6; 225*106; 23850-50; 23800/25"},
             {"--check", "(75*3*(100+6)-50)/25", "--target", "952", "--json"}}) {
        std::vector<std::string> args = {"25", "50", "75", "100", "3", "6"};
        args.insert(args.end(), ejemplo.begin(), ejemplo.end());
        EXPECT_EQ(Cli(args).estado, 0) << ::testing::PrintToString(args);
    }
}

namespace {

const std::vector<std::string> kSorteo = {"25", "50", "75", "100", "3", "6"};

Salida ConElSorteo(std::vector<std::string> args) {
    args.insert(args.begin(), kSorteo.begin(), kSorteo.end());
    return Cli(args);
}

}  // namespace

// --ways: the count, the difficulty and the ways, in the list's order; with --json the same
// in its array, one object a target.
TEST(Cli, FormasDistintas) {
    const Salida s = ConElSorteo({"--ways", "952", "--ways", "1999", "--max-ways", "1"});
    ASSERT_EQ(s.estado, 0) << s.err;
    const auto l = Lineas(s.out);
    EXPECT_EQ(
        std::vector<std::string>(l.begin() + 4, l.end()),
        (std::vector<std::string>{
            "Formas distintas de calcular el 952: 2",
            "Dificultad: muy difícil, con 5 operaciones como mínimo", "Forma 1:", "100 + 3 = 103",
            "75 * 6 = 450", "450 / 50 = 9", "103 * 9 = 927", "927 + 25 = 952",
            "Formas distintas de calcular el 1999: 0", "Dificultad: imposible"}));

    const Salida j = ConElSorteo({"--json", "--ways", "952", "--ways", "6", "--max-ways", "3"});
    ASSERT_EQ(j.estado, 0) << j.err;
    const auto json = nlohmann::ordered_json::parse(j.out);
    std::vector<std::string> claves;
    for (const auto& [clave, valor] : json.items()) claves.push_back(clave);
    EXPECT_EQ(claves, (std::vector<std::string>{"inputs", "found", "missing", "ms", "unreached",
                                                "ways", "numbers"}));
    ASSERT_EQ(json["ways"].size(), 2u);
    const auto& w = json["ways"][0];
    EXPECT_EQ(
        w.dump(),
        R"({"target":952,"count":2,"exact":true,"fewest":5,"difficulty":"muy difícil","list":[{"lines":["100 + 3 = 103","75 * 6 = 450","450 / 50 = 9","103 * 9 = 927","927 + 25 = 952"]},{"lines":["100 + 6 = 106","106 * 75 = 7950","7950 * 3 = 23850","23850 - 50 = 23800","23800 / 25 = 952"]}]})");
    EXPECT_EQ(json["ways"][1]["list"].size(), 3u);
    EXPECT_EQ(json["ways"][1]["list"][0]["lines"], nlohmann::json::array({"6"}));
    EXPECT_EQ(json["ways"][1]["fewest"], 0);
    EXPECT_EQ(json["ways"][1]["difficulty"], "fácil");

    // Ten numbers stop at the search's limits and say so.
    const Salida diez = Cli(
        {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "--ways", "100", "--max-ways", "0"});
    ASSERT_EQ(diez.estado, 0) << diez.err;
    EXPECT_TRUE(Lineas(diez.out)[4].starts_with("Formas distintas de calcular el 100: al menos "))
        << diez.out;
}

// --check: a table of ways with the exact words, status and JSON of each.
TEST(Cli, Comprueba) {
    struct Caso {
        std::string texto;
        std::string objetivo;  // --target, or none
        int estado;
        std::string mensaje;
        int linea;  // of the fault; 0 none
    };
    const std::string correcto = "Correcto: sale el 952 con 6 números en 5 operaciones.";
    const std::string hecha = " El 952 se puede calcular con estos números en 5 operaciones.";
    const Caso casos[] = {
        // Both notations, the result after "=" optional, every sign.
        {"75 * 3 = 225\n100 + 6 = 106\n225 * 106 = 23850\n23850 - 50 = 23800\n23800 / 25 = 952", "",
         0, correcto, 0},
        {"75*3; 100+6; 225*106; 23850-50; 23800/25", "952", 0, correcto, 0},
        {"(75*3*(100+6)-50)/25", "952", 0, correcto, 0},
        {"(75 × 3 × (100 + 6) − 50) ÷ 25", "", 0, correcto, 0},
        {"75 x 3 = 225; 225 X 106 : 1 = 23850", "", 2,
         "Línea 2: no se entiende «225 X 106 : 1 = 23850».", 2},
        {"75 x 3\r\n100 + 6\r\n225 · 106\r\n23850 - 50\r\n23800 : 25", "", 0, correcto, 0},
        {"  \n75 * 3 = 225\n\n100+6;;225*106\n23850-50\n23800÷25\n", "952", 0, correcto, 0},
        {"25", "", 0, "Correcto: sale el 25 con 1 número en 0 operaciones.", 0},
        {"100 - 3", "", 0, "Correcto: sale el 97 con 2 números en 1 operación.", 0},
        // Each fault, with its line.
        {"75 * 3 = 225; 225 + 25 = 250; 25 + 3", "", 1, "Línea 3: el 25 ya se usó.", 3},
        {"75 * 3 = 225; 225 + 7", "", 1,
         "Línea 2: el 7 no es un número dado ni un resultado anterior.", 2},
        {"75*3; 100+6; 225 * 106 = 23860", "", 1, "Línea 3: 225 * 106 no es 23860, es 23850.", 3},
        {"100 / 3", "", 1, "Línea 1: la división 100 / 3 no es exacta.", 1},
        {"3 - 6", "", 1, "Línea 1: 3 - 6 no da un número entero positivo.", 1},
        {"75 / 25 = 3; 3 - 3", "", 1, "Línea 2: 3 - 3 no da un número entero positivo.", 2},
        {"(3 + 7) * 25", "", 1, "Línea 1: el 7 no es uno de los números dados.", 1},
        {"3 * 3", "", 1, "Línea 1: el 3 ya se usó.", 1},
        // Sound, short of the target: whether the target can be made, or the nearest.
        {"75*3*(100+6)-50", "952", 1, "Sale el 23800, a 22848 del 952." + hecha, 0},
        {"100 * 6 + 75 * 3 + 50 + 25", "952", 1, "Sale el 900, a 52 del 952." + hecha, 0},
        {"75*25 + 100 + 6", "1999", 1,
         "Sale el 1981, a 18 del 1999. El 1999 no se puede calcular con estos números; el más "
         "cercano por debajo es el 1997 (a 2) y por encima el 2000 (a 1).",
         0},
        {"25", "25", 0, "Correcto: sale el 25 con 1 número en 0 operaciones.", 0},
        {"3 + 6", "25", 1, "Sale el 9, a 16 del 25. El 25 es uno de los números dados.", 0},
        // Ambiguity: a 3 of line 2 is the given one and the other the result of line 1, in
        // either order; one sound reading is enough, and the one that takes the result first
        // is told.
        {"75 / 25 = 3; 3 * 3 = 9", "", 0, "Correcto: sale el 9 con 3 números en 2 operaciones.", 0},
        {"75 / 25 = 3; 3 * 6 = 18", "", 0, "Correcto: sale el 18 con 3 números en 2 operaciones.",
         0},
        // Unreadable: empty, blank, a word, a broken line, broken parentheses.
        {"", "", 2, "No hay ninguna operación que comprobar.", 0},
        {" \n ; \n", "", 2, "No hay ninguna operación que comprobar.", 0},
        {"hola", "", 2, "Línea 1: no se entiende «hola».", 1},
        {"75 \" 3\\", "", 2, "Línea 1: no se entiende «75 \" 3\\».", 1},
        {"75 * 3 = 225\n225 +", "", 2, "Línea 2: no se entiende «225 +».", 2},
        {"75 * 3 = \x01\xff", "", 2, "Línea 1: no se entiende «75 * 3 = ??».", 1},
        {"((75 * 3)", "", 2, "Línea 1: no se entiende «((75 * 3)».", 1},
        {"75 * 3 = 225; (100 + 6)", "", 2, "Línea 2: no se entiende «(100 + 6)».", 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto + " -> " + c.objetivo);
        std::vector<std::string> args = {"--check", c.texto};
        if (!c.objetivo.empty()) args.insert(args.end(), {"--target", c.objetivo});
        const Salida s = ConElSorteo(args);
        EXPECT_EQ(s.estado, c.estado) << s.err;
        EXPECT_EQ(s.err, "");
        const auto l = Lineas(s.out);
        ASSERT_EQ(l.size(), 5u) << s.out;  // the summary, then the checker's words
        EXPECT_EQ(l[4], c.mensaje);

        args.push_back("--json");
        const Salida j = ConElSorteo(args);
        EXPECT_EQ(j.estado, c.estado);
        const auto json = nlohmann::ordered_json::parse(j.out);
        EXPECT_FALSE(json.contains("targets"));  // --target is the way's target here
        const auto& check = json["check"];
        std::vector<std::string> claves;
        for (const auto& [clave, valor] : check.items()) claves.push_back(clave);
        EXPECT_EQ(claves, (std::vector<std::string>{"ok", "reached", "target", "distance", "line",
                                                    "message"}));
        EXPECT_EQ(check["ok"], c.estado == 0);
        EXPECT_EQ(check["message"], c.mensaje);
        if (c.linea == 0) {
            EXPECT_TRUE(check["line"].is_null());
        } else {
            EXPECT_EQ(check["line"], c.linea);
        }
        const bool sana = c.estado == 0 || (c.estado == 1 && c.linea == 0);
        EXPECT_EQ(check["reached"].is_null(), !sana);
        if (sana) {
            const int64_t objetivo = check["target"];
            EXPECT_EQ(check["distance"], std::abs(check["reached"].get<int64_t>() - objetivo));
        }
    }
}

// A huge text (near the 128 KiB an argument may take) is answered at once, with one line,
// whatever it holds.
TEST(Cli, CompruebaTextosEnormes) {
    std::string parentesis(120000, '(');
    std::string sumas;
    for (int k = 0; k < 30000; ++k) sumas += "3 + ";
    sumas += "6";
    std::string lineas;
    for (int k = 0; k < 12000; ++k) lineas += "3 + 6 = 9\n";
    const std::pair<std::string, std::string> casos[] = {
        {parentesis, "Línea 1: no se entiende «((((((((((((((((((((((((((((((((((((((((…»."},
        {sumas, "Línea 1: usa 30001 números y solo hay 6."},
        {lineas, "Línea 2: el 3 ya se usó."},
    };
    for (const auto& [texto, mensaje] : casos) {
        const Salida s = ConElSorteo({"--check", texto});
        EXPECT_NE(s.estado, 0);
        EXPECT_EQ(Lineas(s.out).back(), mensaje);
    }
}

// The new options refuse what they cannot take, with one line and status 2.
TEST(Cli, FormasYComprobacionMalPedidas) {
    const std::vector<std::vector<std::string>> casos = {
        {"1", "2", "3", "--ways"},
        {"1", "2", "3", "--ways", "0"},
        {"1", "2", "3", "--ways", "2001"},
        {"1", "2", "3", "--max-ways", "5"},
        {"1", "2", "3", "--ways", "6", "--max-ways", "-1"},
        {"1", "2", "3", "--ways", "6", "--max-ways", "1000001"},
        {"1", "2", "3", "--check"},
        {"1", "2", "3", "--check", "1+2", "--check", "1+2"},
        {"1", "2", "3", "--check", "1+2", "--target", "3", "--target", "4"},
        {"--batch", "--ways", "6"},
        {"--survey", "--check", "1+2"},
    };
    for (const auto& args : casos) RechazadaEnUnaLinea(args);
}

// --draw: one round as text or JSON, the same for the same seed; a random seed is reported
// and deals that round again.
TEST(Cli, Sorteo) {
    const Salida texto = Cli({"--draw", "--seed", "12345", "--large=2"});
    ASSERT_EQ(texto.estado, 0) << texto.err;
    std::smatch m;
    ASSERT_TRUE(std::regex_match(texto.out, m,
                                 std::regex(R"((\d+) (\d+) (\d+) (\d+) (\d+) (\d+) → (\d+)\n)")))
        << texto.out;
    const Salida json = Cli({"--large", "2", "--json", "--seed=12345", "--draw"});
    ASSERT_EQ(json.estado, 0) << json.err;
    const auto j = nlohmann::json::parse(json.out);
    EXPECT_EQ(j.size(), 3u);
    EXPECT_EQ(j["seed"], 12345);
    std::vector<int> numeros;
    for (int k = 1; k <= 6; ++k) numeros.push_back(std::stoi(m[size_t(k)]));
    EXPECT_EQ(j["numbers"].get<std::vector<int>>(), numeros);
    EXPECT_EQ(j["target"], std::stoi(m[7]));
    EXPECT_EQ(std::count_if(numeros.begin(), numeros.end(), [](int n) { return n >= 25; }), 2);
    EXPECT_EQ(Cli({"--draw", "--seed", "12345", "--large=2"}).out, texto.out);
    EXPECT_NE(Cli({"--draw", "--seed", "12346", "--large=2"}).out, texto.out);
    // The largest seed, in ten digits, and leading zeros.
    EXPECT_EQ(Cli({"--draw", "--seed", "4294967295"}).estado, 0);
    EXPECT_EQ(Cli({"--draw", "--seed", "0012345", "--large", "2"}).out, texto.out);

    const Salida azar = Cli({"--draw", "--json"});
    ASSERT_EQ(azar.estado, 0) << azar.err;
    const auto a = nlohmann::json::parse(azar.out);
    const std::string semilla = std::to_string(a["seed"].get<uint64_t>());
    EXPECT_EQ(nlohmann::json::parse(Cli({"--draw", "--json", "--seed", semilla}).out), a);

    const std::vector<std::vector<std::string>> malos = {
        {"--draw", "--large", "5"},
        {"--draw", "--large", "x"},
        {"--draw", "--large"},
        {"--draw", "--seed", "4294967296"},
        {"--draw", "--seed", "-1"},
        {"--draw", "--seed", "99999999999999999999"},
        {"--draw", "--seed="},
        {"--draw", "--seed", "1e3"},
        {"--large", "2"},
        {"--seed", "3", "1", "2", "3"},
        {"--draw", "1", "2", "3"},
        {"--draw", "--batch"},
        {"--draw", "--way", "5"},
        {"--draw", "--survey"},
        {"--draw", "--jobs", "2"},
        {"--draw", "--ways", "5"},
        {"--draw", "--check", "1+2"},
    };
    for (const auto& args : malos) RechazadaEnUnaLinea(args);
}
