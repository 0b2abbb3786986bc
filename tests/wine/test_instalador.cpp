// What a user downloads, tried under wine: the zip holds the program, the licence and the
// read-me, and its program starts as it is; the installer installs silently (/S) for every
// user, with a start-menu entry and an entry in the list of installed programs; the installed
// program starts; the uninstaller leaves nothing of it behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "VentanaWine.h"

using namespace wine;
namespace fs = std::filesystem;

namespace {

const std::string kCarpeta = "C:\\Program Files\\Quorel";
const std::string kAcceso = "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Quorel.lnk";
const std::string kClave = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quorel";

std::string Contenido(const fs::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

std::set<std::string> Archivos(const fs::path& carpeta) {
    std::set<std::string> nombres;
    for (const auto& e : fs::recursive_directory_iterator(carpeta))
        nombres.insert(fs::relative(e.path(), carpeta).generic_string());
    return nombres;
}

// The value of the installed programs' entry, as reg.exe reads it; "" when there is none.
std::string Registro(const std::string& valor) {
    const Resultado r = Corre({"wine", "reg", "query", kClave, "/v", valor});
    if (r.estado != 0) return "";
    const size_t sz = r.salida.find("REG_");
    if (sz == std::string::npos) return "";
    const size_t desde = r.salida.find_first_not_of(' ', r.salida.find(' ', sz));
    const size_t hasta = r.salida.find_first_of("\r\n", desde);
    return r.salida.substr(desde, hasta - desde);
}

// The installed programs' entry and the shortcut exist.
bool ConEntrada(const Entorno& e) {
    return !Registro("DisplayName").empty() && fs::exists(e.Unix(kAcceso));
}

// Installs silently, with `mas` after /S (a /D=folder); true when the installer says so.
::testing::AssertionResult Instala(const std::vector<std::string>& mas = {}) {
    std::vector<std::string> argv = {"wine", Variable("QUOREL_INSTALADOR"), "/S"};
    argv.insert(argv.end(), mas.begin(), mas.end());
    const Resultado r = Corre(argv, 120'000);
    if (r.estado == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "estado " << r.estado << ": " << r.salida;
}

// Uninstalls the copy in `carpeta` silently as the list of installed programs does (the
// uninstaller runs a copy of itself and returns at once) and waits until nothing of it is left.
::testing::AssertionResult Desinstala(const std::string& carpeta) {
    const Entorno& e = Entorno::DeLaPrueba();
    const Resultado r = Corre({"wine", carpeta + "\\Desinstalar.exe", "/S"}, 60'000);
    if (r.estado != 0)
        return ::testing::AssertionFailure() << "estado " << r.estado << ": " << r.salida;
    if (Espera([&] { return !fs::exists(e.Unix(carpeta)) && !ConEntrada(e); }, 60'000))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "queda la carpeta: " << fs::exists(e.Unix(carpeta))
                                         << ", el acceso: " << fs::exists(e.Unix(kAcceso))
                                         << ", la entrada: " << Registro("DisplayName");
}

// The program opens its window and closes with it.
void Arranca(const std::string& programa) {
    VentanaWine v(programa);
    ASSERT_TRUE(v.Abierta()) << v.Salida();
    EXPECT_EQ(v.Inicial().titulo.rfind("Quorel - ", 0), 0u) << v.Inicial().titulo;
    EXPECT_TRUE(v.Cierra()) << v.Salida();
}

}  // namespace

TEST(Zip, ElProgramaLaLicenciaYElLeemeYArranca) {
    const fs::path destino = fs::path(Entorno::DeLaPrueba().prefijo) / "drive_c" / "zip";
    fs::remove_all(destino);
    fs::create_directories(destino);
    const std::string zip = Variable("QUOREL_ZIP");
    ASSERT_EQ(Corre({"sh", "-c", "cd '" + destino.string() + "' && cmake -E tar xf '" + zip + "'"})
                  .estado,
              0);
    const fs::path carpeta = destino / fs::path(zip).stem();
    EXPECT_EQ(Archivos(carpeta), (std::set<std::string>{"quorel.exe", "LEEME.txt", "LICENSE.txt"}));
    EXPECT_TRUE(Contenido(carpeta / "quorel.exe") == Contenido(Variable("QUOREL_EXE")))
        << "el programa del zip no es el de la compilación";
    EXPECT_NE(Contenido(carpeta / "LEEME.txt").find("CALCULAR"), std::string::npos);
    EXPECT_NE(Contenido(carpeta / "LICENSE.txt").find("MIT License\r\n"), std::string::npos);
    ASSERT_NO_FATAL_FAILURE(Arranca("C:\\zip\\" + fs::path(zip).stem().string() + "\\quorel.exe"));
    fs::remove_all(destino);
}

TEST(Instalador, InstalaArrancaYSeDesinstalaSinDejarNada) {
    const Entorno& e = Entorno::DeLaPrueba();
    ASSERT_FALSE(fs::exists(e.Unix(kCarpeta)));
    const Resultado instalado = Corre({"wine", Variable("QUOREL_INSTALADOR"), "/S"}, 120'000);
    ASSERT_EQ(instalado.estado, 0) << instalado.salida;

    EXPECT_EQ(Archivos(e.Unix(kCarpeta)),
              (std::set<std::string>{"quorel.exe", "LEEME.txt", "LICENSE.txt", "Desinstalar.exe"}));
    EXPECT_TRUE(Contenido(e.Unix(kCarpeta + "\\quorel.exe")) == Contenido(Variable("QUOREL_EXE")))
        << "el programa instalado no es el de la compilación";
    EXPECT_TRUE(fs::exists(e.Unix(kAcceso)));
    EXPECT_EQ(Registro("DisplayName"), "Quorel");
    EXPECT_EQ(Registro("DisplayIcon"), kCarpeta + "\\quorel.exe,0");
    EXPECT_EQ(Registro("UninstallString"), "\"" + kCarpeta + "\\Desinstalar.exe\"");
    EXPECT_EQ(Registro("InstallLocation"), kCarpeta);
    EXPECT_FALSE(Registro("DisplayVersion").empty());

    ASSERT_NO_FATAL_FAILURE(Arranca(kCarpeta + "\\quorel.exe"));

    EXPECT_TRUE(Desinstala(kCarpeta));
}

// With the program open, the uninstaller removes nothing and fails, in place (_?=, which
// waits, with its status) and as the list of installed programs runs it; closed, it removes
// everything, the folders the installer made above its own included.
TEST(Instalador, ConElProgramaAbiertoNoSeDesinstala) {
    const Entorno& e = Entorno::DeLaPrueba();
    const std::string carpeta = "C:\\Juegos\\Numeros\\Quorel";  // no blank: _?= takes it as it is
    ASSERT_FALSE(fs::exists(e.Unix("C:\\Juegos")));
    ASSERT_TRUE(Instala({"/D=" + carpeta}));
    const std::set<std::string> instalados = Archivos(e.Unix(carpeta));
    ASSERT_EQ(instalados.size(), 4u);
    {
        VentanaWine v(carpeta + "\\quorel.exe");
        ASSERT_TRUE(v.Abierta()) << v.Salida();
        const Resultado enSitio =
            Corre({"wine", carpeta + "\\Desinstalar.exe", "/S", "_?=" + carpeta}, 60'000);
        EXPECT_NE(enSitio.estado, 0) << enSitio.salida;
        EXPECT_EQ(Archivos(e.Unix(carpeta)), instalados);
        EXPECT_TRUE(ConEntrada(e));

        ASSERT_EQ(Corre({"wine", carpeta + "\\Desinstalar.exe", "/S"}, 60'000).estado, 0);
        // Its copy's end, seen from here.
        EXPECT_TRUE(Espera([] { return Corre({"pgrep", "-f", "Au_\\.exe"}).estado != 0; }, 60'000));
        EXPECT_EQ(Archivos(e.Unix(carpeta)), instalados);
        EXPECT_TRUE(ConEntrada(e));
        EXPECT_EQ(Registro("InstallLocation"), carpeta);

        // Nor is it updated while open: the installer fails, and what was installed stays.
        EXPECT_FALSE(Instala());
        EXPECT_EQ(Archivos(e.Unix(carpeta)), instalados);
        EXPECT_TRUE(Contenido(e.Unix(carpeta + "\\quorel.exe")) ==
                    Contenido(Variable("QUOREL_EXE")));
        EXPECT_TRUE(ConEntrada(e));
        EXPECT_TRUE(v.Cierra()) << v.Salida();
    }
    EXPECT_TRUE(Desinstala(carpeta));
    EXPECT_FALSE(fs::exists(e.Unix("C:\\Juegos")));
    fs::remove_all(e.Unix("C:\\Juegos"));
}

// A copy left without an entry (as installers before this one left a first copy when a second
// went elsewhere) uninstalls itself alone: the installed copy keeps its entry and shortcut.
TEST(Instalador, UnaCopiaSinEntradaNoQuitaLaDeOtra) {
    const Entorno& e = Entorno::DeLaPrueba();
    const std::string copia = "C:\\Copia", carpeta = copia + "\\Quorel";
    ASSERT_TRUE(Instala());
    fs::create_directories(e.Unix(copia));
    fs::copy(e.Unix(kCarpeta), e.Unix(carpeta), fs::copy_options::recursive);
    ASSERT_EQ(Corre({"wine", carpeta + "\\Desinstalar.exe", "/S"}, 60'000).estado, 0);
    EXPECT_TRUE(Espera([&] { return !fs::exists(e.Unix(carpeta)); }, 60'000));
    EXPECT_TRUE(Espera([] { return Corre({"pgrep", "-f", "Au_\\.exe"}).estado != 0; }, 60'000));
    EXPECT_TRUE(fs::is_directory(e.Unix(copia)));  // not the installation's
    EXPECT_TRUE(ConEntrada(e));
    EXPECT_EQ(Registro("InstallLocation"), kCarpeta);
    EXPECT_TRUE(Desinstala(kCarpeta));
    fs::remove_all(e.Unix(copia));
}

// Installing again, to whatever folder, updates the installed copy where it is: one entry,
// one copy. A folder that stood before the installation stays after it, empty or not.
TEST(Instalador, OtraInstalacionActualizaLaQueHay) {
    const Entorno& e = Entorno::DeLaPrueba();
    const std::string mia = "C:\\Mia", carpeta = mia + "\\Quorel";
    fs::create_directories(e.Unix(mia));
    ASSERT_TRUE(Instala({"/D=" + carpeta}));
    ASSERT_TRUE(Instala({"/D=C:\\Otra\\Quorel"}));
    EXPECT_FALSE(fs::exists(e.Unix("C:\\Otra")));
    EXPECT_FALSE(fs::exists(e.Unix(kCarpeta)));
    EXPECT_EQ(Registro("InstallLocation"), carpeta);
    ASSERT_TRUE(Instala());
    EXPECT_FALSE(fs::exists(e.Unix(kCarpeta)));
    EXPECT_EQ(Archivos(e.Unix(carpeta)),
              (std::set<std::string>{"quorel.exe", "LEEME.txt", "LICENSE.txt", "Desinstalar.exe"}));

    EXPECT_TRUE(Desinstala(carpeta));
    EXPECT_TRUE(fs::is_directory(e.Unix(mia)));
    fs::remove_all(e.Unix(mia));
}
