// The companion's reading of arguments and lines, and what it writes about a search.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Calculo.h"
#include "FormaDeCalcular.h"
#include "Nearest.h"
#include "Options.h"
#include "Output.h"
#include "Search.h"

using namespace companion;
using Numeros = std::vector<int32_t>;

// Each case gives the words, the numbers expected and the error expected, with an empty error
// meaning the words read. The cases show zeros being dropped from the result, leading zeros still
// reading ("007" is 7), signs and decimal points refused, and values above 200 refused. A value
// too long to convert is quoted as written rather than printed as a number. At least 3 numbers
// above 0 must remain: {"1", "2", "0"} leaves 2 and fails.
TEST(ReadNumbers, LeeYRechaza) {
    struct Caso {
        std::vector<std::string_view> palabras;
        Numeros numeros;
        std::string error;  // empty: it reads
    };
    const Caso casos[] = {
        {{"25", "50", "75", "100", "3", "6"}, {25, 50, 75, 100, 3, 6}, ""},
        {{"0", "7", "0", "3", "9", "0", "0", "0", "0", "0"}, {7, 3, 9}, ""},
        {{"007", "200", "0200"}, {7, 200, 200}, ""},
        {{"1", "2", "x"}, {}, "«x» no es un número escrito solo con cifras"},
        {{"1", "2", "+3"}, {}, "«+3» no es un número escrito solo con cifras"},
        {{"1", "2", "2.5"}, {}, "«2.5» no es un número escrito solo con cifras"},
        {{"1", "2", ""}, {}, "falta un número: hay un argumento vacío"},
        {{"1", "2", "201"}, {}, "el número 201 está fuera del intervalo de 0 a 200"},
        {{"1", "2", "99999999999999999999999"},
         {},
         "el número «99999999999999999999999» está fuera del intervalo de 0 a 200"},
        {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"},
         {},
         "hay 11 números y se admiten como mucho 10"},
        {{"1", "2", "0"}, {}, "hacen falta al menos 3 números mayores que 0 y hay 2"},
        {{}, {}, "hacen falta al menos 3 números mayores que 0 y hay 0"},
    };
    for (const Caso& c : casos) {
        // Printing the words lets a failing case be told apart from the others in the loop.
        SCOPED_TRACE(::testing::PrintToString(c.palabras));
        const auto leido = readNumbers(c.palabras);
        EXPECT_EQ(leido.error, c.error);
        // The value is compared only when no error is expected; on an error the test holds the
        // value to nothing.
        if (c.error.empty()) {
            EXPECT_EQ(leido.value, c.numeros);
        }
    }
}

// Blanks, tabs, commas and a trailing carriage return all separate numbers, in any mix and with
// spaces on either side of a comma.
TEST(ReadBatchLine, BlancosYComas) {
    EXPECT_EQ(readBatchLine("25 50 75 100 3 6").value, (Numeros{25, 50, 75, 100, 3, 6}));
    EXPECT_EQ(readBatchLine("25,50, 75\t100 ,3 ,6\r").value, (Numeros{25, 50, 75, 100, 3, 6}));
    // A line of nothing but blanks is accepted here, although readNumbers refuses fewer than 3
    // numbers, and the next check expects an empty line to yield no numbers.
    EXPECT_TRUE(readBatchLine("   \t\r").ok());
    EXPECT_TRUE(readBatchLine("").value.empty());
    EXPECT_FALSE(readBatchLine("1 2 3 abc").ok());
    // A long bad word is quoted cut short, and bytes that are not text become "?".
    const auto largo = readBatchLine("1 2 " + std::string(1 << 20, 'x'));
    EXPECT_LT(largo.error.size(), 100u);
    EXPECT_EQ(readBatchLine(std::string("1 2 \x01\xff")).error,
              "«??» no es un número escrito solo con cifras");
}

// As in ReadNumbers, the expected mode is checked only when no error is expected, so error cases
// list summary merely to fill the field.
TEST(ParseArguments, ModosYErrores) {
    struct Caso {
        std::vector<std::string_view> args;
        Mode modo;
        std::string error;
    };
    // Cases in this table show that "--" ends the options and that "-5" is read as a bad number,
    // not as an option. Both "--way N" and "--way=N" take a value from 1 to 2000, and --target
    // does the same. --full needs --batch, --way cannot go with --json, --batch or --survey, and
    // --batch accepts no numbers on the command line.
    const Caso casos[] = {
        {{"1", "2", "3"}, Mode::summary, ""},
        {{"--json", "1", "2", "3"}, Mode::json, ""},
        {{"--batch"}, Mode::batch, ""},
        {{"--batch", "--full"}, Mode::batch, ""},
        {{"--help"}, Mode::help, ""},
        {{"--bogus", "--help"}, Mode::help, ""},  // help wins over a mistake
        {{"--version"}, Mode::version, ""},
        {{"--", "1", "2", "3"}, Mode::summary, ""},
        {{"--bogus", "1", "2", "3"}, Mode::summary, "opción desconocida: «--bogus»"},
        {{"-5", "1", "2"}, Mode::summary, "«-5» no es un número escrito solo con cifras"},
        {{"1", "2", "3", "--way"}, Mode::summary, "--way necesita un número de 1 a 2000"},
        {{"--way", "0", "1", "2", "3"},
         Mode::summary,
         "«0» no vale para --way: ha de ser un número de 1 a 2000"},
        {{"--way=2001", "1", "2", "3"},
         Mode::summary,
         "«2001» no vale para --way: ha de ser un número de 1 a 2000"},
        {{"--full", "1", "2", "3"}, Mode::summary, "--full solo vale con --batch"},
        {{"--json", "--way", "5", "1", "2", "3"},
         Mode::summary,
         "--way no se combina con --json, --batch ni --survey: el JSON ya lleva cada forma"},
        {{"--target", "340", "--json", "1", "2", "3"}, Mode::json, ""},
        {{"1", "2", "3", "--target"}, Mode::summary, "--target necesita un número de 1 a 2000"},
        {{"--target=0", "1", "2", "3"},
         Mode::summary,
         "«0» no vale para --target: ha de ser un número de 1 a 2000"},
        {{"--batch", "--target", "5"},
         Mode::summary,
         "--target no se combina con --batch ni --survey: busca en la serie de números dada"},
        {{"--survey", "--target=5"},
         Mode::summary,
         "--target no se combina con --batch ni --survey: busca en la serie de números dada"},
        {{"--batch", "1"},
         Mode::summary,
         "con --batch los números se leen de la entrada estándar, una serie por línea; sobran "
         "«1» y los que le siguen"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const auto leido = parseArguments(c.args);
        EXPECT_EQ(leido.error, c.error);
        if (c.error.empty()) {
            EXPECT_EQ(leido.value.mode, c.modo);
        }
    }
    // Options may sit between the numbers, and a repeated --way collects its values in the order
    // given, whichever of the two forms it is written in.
    const auto formas = parseArguments({"--way", "952", "1", "--way=7", "2", "3"});
    ASSERT_TRUE(formas.ok());
    EXPECT_EQ(formas.value.ways, (std::vector<int>{952, 7}));
    EXPECT_EQ(formas.value.numbers, (Numeros{1, 2, 3}));
    // --target and --way are gathered into separate lists within one command line.
    const auto objetivos =
        parseArguments({"--target", "340", "25", "--target=2000", "--way", "1", "50", "75"});
    ASSERT_TRUE(objetivos.ok());
    EXPECT_EQ(objetivos.value.targets, (std::vector<int>{340, 2000}));
    EXPECT_EQ(objetivos.value.ways, (std::vector<int>{1}));
}

TEST(Resumen, CuentasTiempoYSinSolucion) {
    // From {1, 2, 3} the reached numbers are 1 to 9, so found is 9 and missing is 2000 - 9 = 1991.
    Search s = runSearch({1, 2, 3});
    // The measured time is overwritten so the text is fixed, and the "," passed to summaryText
    // becomes the decimal mark in "0,25".
    s.ms = 0.25;
    EXPECT_EQ(summaryText(s, ","),
              "Encontrados: 9\nFaltan: 1991\nTiempo de ejecución: 0,25 milisec.\n"
              "Sin solución: 10-2000\n");
    EXPECT_EQ(wayText(s, 7), "Forma de calcular el 7:\n3 * 2 = 6\n6 + 1 = 7\n");
    EXPECT_EQ(wayText(s, 10), "Forma de calcular el 10:\nNo existe solución para el 10.\n");

    // unreachedText takes no search, so it reports on whatever the latest runSearch left, and the
    // returned Search is not kept.
    runSearch({25, 50, 75, 100, 3, 6});
    EXPECT_EQ(unreachedText().substr(0, 40), "340, 554, 574, 610, 640, 667, 683, 685, ");
    // A run of consecutive unreached numbers is written as its two ends joined by a dash, as in
    // 709-710.
    EXPECT_NE(unreachedText().find(", 709-710, "), std::string::npos);
    runSearch({25, 50, 75, 100, 3, 6, 7});
    EXPECT_EQ(unreachedText(), "ninguno");
}

// The JSON carries the search's own records, and its lines replay to each number.
TEST(Json, ElContratoCompleto) {
    const Search s = runSearch({25, 50, 75, 100, 3, 6});
    // ordered_json keeps the keys in the order they were written, which lets the key order be
    // checked.
    const auto json = nlohmann::ordered_json::parse(jsonText(s));
    std::vector<std::string> claves;
    for (const auto& [clave, valor] : json.items()) claves.push_back(clave);
    EXPECT_EQ(claves, (std::vector<std::string>{"inputs", "found", "missing", "ms", "unreached",
                                                "numbers"}));
    EXPECT_EQ(json["inputs"], nlohmann::json::parse("[25,50,75,100,3,6]"));
    // found plus missing is 1602 + 398 = 2000, covering every number from 1 to 2000.
    EXPECT_EQ(json["found"], 1602);
    EXPECT_EQ(json["missing"], 398);
    EXPECT_GE(json["ms"].get<double>(), 0.0);
    ASSERT_EQ(json["numbers"].size(), 1602u);
    int anterior = 0;
    for (const auto& e : json["numbers"]) {
        const int n = e["n"];
        // Entries must come in strictly rising order of n, with one entry for each reached number.
        ASSERT_GT(n, anterior);
        anterior = n;
        const Calculo::TCamino& c = Calculo::Todos[n];
        // A record with zero steps is an input, and its JSON entry gives the input's position
        // instead of steps.
        if (c.Pasos == 0) {
            EXPECT_EQ(e["input"], c.Paso[0].Pos1);
            EXPECT_FALSE(e.contains("steps"));
        } else {
            ASSERT_EQ(e["steps"].size(), size_t(c.Pasos));
            for (int k = 0; k < c.Pasos; ++k)
                EXPECT_EQ(e["steps"][k],
                          nlohmann::json::array({c.Paso[k].Pos1, c.Paso[k].Pos2, c.Paso[k].Op}));
        }
        // The lines must equal what FormaDeCalcular makes from the same record and from the
        // search's own list.
        EXPECT_EQ(e["lines"].get<std::vector<std::string>>(),
                  Calculo::FormaDeCalcular(n, c, s.lista.data()));
    }
    // In this exact dump the operation codes 1 and 4 come out as + and / in the lines.
    EXPECT_EQ(json["numbers"][0].dump(),
              R"({"n":1,"steps":[[1,2,1],[1,2,4]],"lines":["50 + 25 = 75","75 / 75 = 1"]})");

    EXPECT_EQ(json["unreached"].size(), 398u);

    // With false, the batch line has the same keys as jsonText except "numbers"; with true it
    // carries the same "numbers" array.
    const auto linea = nlohmann::ordered_json::parse(batchLine(s, false));
    claves.clear();
    for (const auto& [clave, valor] : linea.items()) claves.push_back(clave);
    EXPECT_EQ(claves, (std::vector<std::string>{"inputs", "found", "missing", "ms", "unreached"}));
    EXPECT_EQ(linea["unreached"].size(), 398u);
    // The first unreached number, 340, agrees with the start of unreachedText in the Resumen test.
    EXPECT_EQ(linea["unreached"][0], 340);
    EXPECT_EQ(nlohmann::json::parse(batchLine(s, true))["numbers"], json["numbers"]);
    EXPECT_EQ(linea["unreached"], json["unreached"]);
}

// The reached numbers nearest to an unreached target: the nearest on each side that has
// one, both when they are equally near; none for a reached target.
TEST(Target, LosMasCercanos) {
    struct Caso {
        Numeros entradas;
        int objetivo;
        std::vector<int> cercanos;
    };
    // Both sides are returned even when they are not equally near. For {200, 200, 200} and target
    // 300, 201 lies 99 below and 400 lies 100 above. For 1999, 1997 lies 2 below and 2000 lies 1
    // above.
    const Caso casos[] = {
        {{25, 50, 75, 100, 3, 6}, 952, {}},
        {{25, 50, 75, 100, 3, 6}, 340, {339, 341}},     // equally near
        {{25, 50, 75, 100, 3, 6}, 1999, {1997, 2000}},  // 1998 and 1999 unreached
        {{200, 200, 200}, 300, {201, 400}},
        {{200, 200, 200}, 2000, {600}},  // nothing reached above
        {{100, 150, 199}, 1, {49}},      // nor below
        {{1, 2, 3}, 10, {9}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(::testing::PrintToString(c.entradas) + " " + std::to_string(c.objetivo));
        runSearch(c.entradas);
        // nearestReached takes only the target, so it reads the records of the runSearch just
        // before it.
        EXPECT_EQ(common::nearestReached(c.objetivo), c.cercanos);
    }
}

TEST(Target, TextoYJson) {
    const Search s = runSearch({200, 200, 200});
    // For a reached target, targetText adds nothing to wayText.
    EXPECT_EQ(targetText(s, 1), wayText(s, 1));
    // Target 3 is unreached, so the text gives the nearest number on each side with its distance
    // and way: 2 is 1 below and 199 is 196 above.
    EXPECT_EQ(targetText(s, 3),
              "Forma de calcular el 3:\nNo existe solución para el 3.\n"
              "Más cercano por debajo: 2 (a 1)\n200 + 200 = 400\n400 / 200 = 2\n"
              "Más cercano por encima: 199 (a 196)\n200 / 200 = 1\n200 - 1 = 199\n");
    EXPECT_EQ(targetText(s, 2000),
              "Forma de calcular el 2000:\nNo existe solución para el 2000.\n"
              "Más cercano por debajo: 600 (a 1400)\n200 + 200 = 400\n400 + 200 = 600\n");

    // Targets keep the order given, and "targets" comes before "numbers". A reached target has an
    // empty "nearest" list.
    const auto json = nlohmann::ordered_json::parse(jsonText(s, {1, 2000, 250}));
    std::vector<std::string> claves;
    for (const auto& [clave, valor] : json.items()) claves.push_back(clave);
    EXPECT_EQ(claves, (std::vector<std::string>{"inputs", "found", "missing", "ms", "unreached",
                                                "targets", "numbers"}));
    EXPECT_EQ(json["targets"].dump(),
              R"([{"target":1,"reached":true,"nearest":[]},)"
              R"({"target":2000,"reached":false,"nearest":[{"n":600,"distance":1400,)"
              R"("steps":[[1,2,1],[1,2,1]],"lines":["200 + 200 = 400","400 + 200 = 600"]}]},)"
              R"({"target":250,"reached":false,"nearest":[{"n":201,"distance":49,)"
              R"("steps":[[1,2,4],[1,2,1]],"lines":["200 / 200 = 1","200 + 1 = 201"]},)"
              R"({"n":400,"distance":150,"steps":[[1,2,1]],"lines":["200 + 200 = 400"]}]}])");
    // A nearest number that is an input carries its position, as in "numbers".
    const auto cerca = nlohmann::json::parse(jsonText(runSearch({100, 150, 199}), {198}));
    // Plain nlohmann::json keeps its keys sorted, so this dump lists distance, input, lines and n,
    // whatever order they were written in.
    EXPECT_EQ(cerca["targets"][0]["nearest"][1].dump(),
              R"({"distance":1,"input":3,"lines":["199"],"n":199})");
    // With an empty list of targets the key is left out entirely.
    EXPECT_FALSE(nlohmann::json::parse(jsonText(s, {})).contains("targets"));
}
