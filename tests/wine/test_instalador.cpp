// What a user downloads, tried under wine: the zip holds the program, the licence and the
// read-me, and its program starts as it is; the installer installs silently (/S) for every
// user, with a start-menu entry and an entry in the list of installed programs; the installed
// program starts; the uninstaller leaves nothing of it behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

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

    // The uninstaller runs a copy of itself and returns at once: its work is awaited.
    ASSERT_EQ(Corre({"wine", kCarpeta + "\\Desinstalar.exe", "/S"}, 60'000).estado, 0);
    EXPECT_TRUE(Espera(
        [&] {
            return !fs::exists(e.Unix(kCarpeta)) && !fs::exists(e.Unix(kAcceso)) &&
                   Registro("DisplayName").empty();
        },
        60'000))
        << "queda la carpeta: " << fs::exists(e.Unix(kCarpeta))
        << ", el acceso: " << fs::exists(e.Unix(kAcceso))
        << ", la entrada: " << Registro("DisplayName");
}
