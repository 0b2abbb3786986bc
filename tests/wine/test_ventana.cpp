// The Windows edition's window under wine, driven as a user drives it: numbers typed and
// pasted into its fields, clicks on its button and its grid, and what it shows read back from
// the clipboard, from the screen and through the probe, then held to what the companion
// (quorel-cli --json) finds for the same numbers and to the form description. QUOREL_DPI (96
// unless given) is the screen's DPI in the prefix; every size is the form's times DPI / 96.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "Calculo.h"
#include "Unit1Form.h"
#include "VentanaWine.h"

using namespace wine;

namespace {

// The Win32 API's style bits that the tests look at.
constexpr uint32_t WS_CAPTION = 0x00C00000, WS_SYSMENU = 0x00080000, WS_THICKFRAME = 0x00040000,
                   WS_MINIMIZEBOX = 0x00020000, WS_MAXIMIZEBOX = 0x00010000, ES_MULTILINE = 0x0004;

// What the companion finds for `numeros`: the count, the reached numbers and their ways.
struct DelCli {
    int encontrados = 0;
    std::set<int> alcanzados;
    std::map<int, Lineas> formas;
    Lineas Forma(int n) const {
        const auto f = formas.find(n);
        return f != formas.end() ? f->second
                                 : Lineas{"No existe solución para el " + std::to_string(n) + "."};
    }
};

DelCli Cli(const std::vector<int>& numeros) {
    std::vector<std::string> argv = {QUOREL_CLI, "--json"};
    for (int n : numeros) argv.push_back(std::to_string(n));
    const Resultado r = Corre(argv, 120'000);
    if (r.estado != 0) throw std::runtime_error("quorel-cli falló: " + r.salida);
    const nlohmann::json j = nlohmann::json::parse(r.salida);
    DelCli c;
    c.encontrados = j["found"];
    for (const nlohmann::json& e : j["numbers"]) {
        c.alcanzados.insert(e["n"].get<int>());
        c.formas[e["n"]] = e["lines"].get<Lineas>();
    }
    return c;
}

// The screen's DPI as the prefix's user sets it, for the whole run, whatever an earlier run
// left; wine reads it as it starts, so it starts again.
class DpiDelPrefijo : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_EQ(Corre({"wine", "reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels",
                         "/t", "REG_DWORD", "/d", std::to_string(Dpi()), "/f"})
                      .estado,
                  0);
        ReiniciaWine();
    }
};
[[maybe_unused]] const auto* const kDpi = ::testing::AddGlobalTestEnvironment(new DpiDelPrefijo);

class Ventana : public ::testing::Test {
protected:
    void SetUp() override {
        v_ = std::make_unique<VentanaWine>(Variable("QUOREL_EXE"));
        ASSERT_TRUE(v_->Abierta()) << v_->Salida();
    }

    void TearDown() override {
        if (v_ && v_->Abierta()) {
            EXPECT_TRUE(v_->Cierra()) << "no se cerró: " << v_->Salida();
        }
    }

    VentanaWine& V() { return *v_; }

    void Calcula(const DelCli& cli) {
        V().ClickEn("BitBtn1");
        ASSERT_EQ(V().EsperaTexto("Label29", std::to_string(cli.encontrados)),
                  std::to_string(cli.encontrados));
    }

    Lineas FormaDe(int n, const Lineas& esperadas) {
        return V().EsperaMemo(esperadas, [&] { V().ClickEnCelda(n); });
    }

    std::unique_ptr<VentanaWine> v_;
};

}  // namespace

TEST_F(Ventana, AbreCentradaConElTamanoDelFormulario) {
    const TFormDesc& f = Unit1Form::kForm1;
    EXPECT_EQ(V().Inicial().titulo, f.Caption);
    EXPECT_EQ(Nombre(V().X()), f.Caption);
    EXPECT_EQ(V().Inicial().dpi, Dpi());
    EXPECT_EQ(V().Inicial().cliente.ancho, E(f.ClientWidth));
    EXPECT_EQ(V().Inicial().cliente.alto, E(f.ClientHeight));
    const Geometria g = GeometriaDe(V().X());  // wine's X window is the client area
    EXPECT_EQ(g.ancho, E(f.ClientWidth));
    EXPECT_EQ(g.alto, E(f.ClientHeight));
    // A dialog's frame: a title bar with the close button alone, no resizing.
    EXPECT_TRUE(V().Inicial().estilo & WS_CAPTION);
    EXPECT_TRUE(V().Inicial().estilo & WS_SYSMENU);
    EXPECT_FALSE(V().Inicial().estilo & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
    // Centred in the work area.
    const Geometria &v = V().Inicial().ventana, &t = V().Inicial().trabajo;
    EXPECT_NEAR(v.x + v.ancho / 2.0, t.x + t.ancho / 2.0, 1);
    EXPECT_NEAR(v.y + v.alto / 2.0, t.y + t.alto / 2.0, 1);
    // As the program starts.
    EXPECT_EQ(V().TextoDe("Edit1"), "0");
    EXPECT_EQ(V().TextoDe("Label29"), "-");
    EXPECT_EQ(V().TextoDe("Memo2"), "");
    for (int k = 1; k <= Calculo::kMaxNumeros; ++k)
        EXPECT_EQ(V().TextoDe("SpinEdit" + std::to_string(k)), "0") << k;
    EXPECT_TRUE(V().EsperaMarcas({}).empty());
    EXPECT_EQ(FormaDe(37, {"37"}), Lineas{"37"});  // before any search, each cell its number
}

// On a screen smaller than the window the title bar stays on the screen, where its close
// button can be reached, and the window keeps its size.
TEST(VentanaPequena, ElTituloNuncaQuedaFueraDeLaPantalla) {
    {
        VentanaWine v(Variable("QUOREL_EXE"), "640x480");
        ASSERT_TRUE(v.Abierta()) << v.Salida();
        const Informe& in = v.Inicial();
        EXPECT_EQ(in.trabajo.ancho, 640);
        EXPECT_GE(in.ventana.x, in.trabajo.x);
        EXPECT_GE(in.ventana.y, in.trabajo.y);
        EXPECT_GT(in.cliente.y, in.ventana.y);  // the title bar above the client area
        EXPECT_EQ(in.cliente.ancho, E(Unit1Form::kForm1.ClientWidth));
        EXPECT_EQ(in.cliente.alto, E(Unit1Form::kForm1.ClientHeight));
        EXPECT_TRUE(v.Cierra());
    }
    ReiniciaWine();  // a desktop leaves its size behind in the prefix's server
}

// Every control where the form puts it, times the scale; a label sizes itself to its text,
// from its place (a centred one, around its centre).
TEST_F(Ventana, CadaControlDondeLoPoneElFormulario) {
    const auto clase = [](TControlKind k) -> std::string {
        switch (k) {
            case TControlKind::Label: return "Static";
            case TControlKind::BitBtn: return "Button";
            case TControlKind::Memo:
            case TControlKind::Edit:
            case TControlKind::CSpinEdit: return "Edit";
            case TControlKind::StringGrid: return "QuorelRejilla";
        }
        return "";
    };
    for (int k = 0; k < Unit1Form::kNumControles; ++k) {
        const TControlDesc& d = Unit1Form::kControles[k];
        SCOPED_TRACE(d.Name);
        const Control* c = V().Inicial().PorId(IdDe(d.Name));
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->clase, clase(d.Kind));
        if (d.Kind == TControlKind::Label) {
            EXPECT_EQ(c->texto, d.Text);
            EXPECT_EQ(c->y, E(d.Top));
            if (d.Alignment == TAlignment::taCenter)
                EXPECT_NEAR(c->x + c->ancho / 2.0, E(d.Left) + E(d.Width) / 2.0, 1);
            else
                EXPECT_EQ(c->x, E(d.Left));
            continue;
        }
        int ancho = c->ancho;
        if (d.Kind == TControlKind::CSpinEdit) {  // the edit, and its arrows at its right
            const Control* flechas = V().Inicial().PorId(IdDe(d.Name) + kIdFlechas);
            ASSERT_NE(flechas, nullptr);
            EXPECT_EQ(flechas->clase, "msctls_updown32");
            EXPECT_EQ(flechas->x, c->x + c->ancho);
            EXPECT_EQ(flechas->y, c->y);
            EXPECT_EQ(flechas->alto, c->alto);
            ancho += flechas->ancho;
        }
        EXPECT_EQ(c->x, E(d.Left));
        EXPECT_EQ(c->y, E(d.Top));
        EXPECT_EQ(ancho, E(d.Left + d.Width) - E(d.Left));
        EXPECT_EQ(c->alto, E(d.Top + d.Height) - E(d.Top));
        if (d.Kind == TControlKind::Memo) {
            EXPECT_TRUE(c->estilo & ES_MULTILINE);
        }
        if (d.Kind != TControlKind::StringGrid) {
            EXPECT_EQ(c->texto, d.Text);
        }
    }
}

// The count, the marks and the ways as the companion has them, for a classic draw and for ten
// numbers with repeats; the time in the time field.
TEST_F(Ventana, CalculaComoElCompanero) {
    const std::vector<std::vector<int>> casos = {{25, 50, 75, 100, 3, 6},
                                                 {100, 100, 100, 100, 100, 1, 1, 1, 1, 1}};
    for (const std::vector<int>& numeros : casos) {
        SCOPED_TRACE(::testing::PrintToString(numeros));
        const DelCli cli = Cli(numeros);
        ASSERT_TRUE(V().Entradas(numeros));
        ASSERT_NO_FATAL_FAILURE(Calcula(cli));
        EXPECT_EQ(V().EsperaMarcas(cli.alcanzados), cli.alcanzados);
        std::string tiempo = V().TextoDe("Edit1");
        for (char& c : tiempo)
            if (c == ',') c = '.';
        char* fin = nullptr;
        const double ms = std::strtod(tiempo.c_str(), &fin);
        EXPECT_TRUE(!tiempo.empty() && *fin == '\0' && ms >= 0) << tiempo;
        for (int n : {1, 2, 7, 11, 100, 952, 1999, 2000})
            EXPECT_EQ(FormaDe(n, cli.Forma(n)), cli.Forma(n)) << n;
    }
}

// The memo lists exactly what the native window lists for 952, 2000, 1999 and 100, as a user
// copies it out; the arrow keys select too, each move raising the selection before it.
TEST_F(Ventana, ListaLasFormasComoLaVentanaNativa) {
    const DelCli cli = Cli({25, 50, 75, 100, 3, 6});
    ASSERT_TRUE(V().Entradas({25, 50, 75, 100, 3, 6}));
    ASSERT_NO_FATAL_FAILURE(Calcula(cli));
    const std::pair<int, Lineas> casos[] = {
        {952,
         {"75 * 3 = 225", "100 + 6 = 106", "225 * 106 = 23850", "23850 - 50 = 23800",
          "23800 / 25 = 952"}},
        {2000, {"25 + 3 = 28", "75 * 28 = 2100", "2100 - 100 = 2000"}},
        {1999, {"No existe solución para el 1999."}},
        {100, {"100"}},
    };
    for (const auto& [n, lineas] : casos) {
        ASSERT_EQ(cli.Forma(n), lineas) << n;
        EXPECT_EQ(FormaDe(n, lineas), lineas) << n;
    }

    // From the cell of 952 (column 2, row 20), which a click selects and gives the focus.
    const std::pair<std::vector<std::string>, int> flechas[] = {
        {{"Left", "Up"}, 901},
        {{"Down", "Down", "Right", "Right"}, 1054},
        {{"Left", "Left", "Up", "Right"}, 902},  // the header column is never selected
        {{"ctrl+End"}, 2000},
        {{"ctrl+Home"}, 1},
    };
    for (const auto& [teclas, n] : flechas) {
        SCOPED_TRACE(n);
        EXPECT_EQ(V().EsperaMemo(cli.Forma(n),
                                 [&] {
                                     V().ClickEnCelda(952);
                                     Teclas(teclas);
                                 }),
                  cli.Forma(n));
    }
    // Digits typed on the grid select the number they make, as a click does.
    EXPECT_EQ(V().EsperaMemo(cli.Forma(2000),
                             [&] {
                                 V().ClickEnCelda(952);
                                 Escribe("2000");
                             }),
              cli.Forma(2000));
    // 95, then a key that moves, Enter, Escape, a key that types nothing or a click, then 2:
    // each starts a new number, and 2 is selected; Shift alone does not, and 952 is.
    const std::pair<std::function<void()>, int> cortes[] = {
        {[] { Teclas({"Down"}); }, 2},           {[] { Teclas({"Return"}); }, 2},
        {[] { Teclas({"Escape"}); }, 2},         {[] { Teclas({"Delete"}); }, 2},
        {[this] { V().ClickEnCelda(1000); }, 2}, {[] { Teclas({"shift"}); }, 952},
    };
    for (size_t k = 0; k < std::size(cortes); ++k) {
        SCOPED_TRACE(k);
        const auto& [corta, n] = cortes[k];
        EXPECT_EQ(V().EsperaMemo(cli.Forma(n),
                                 [&] {
                                     V().ClickEnCelda(1999);
                                     Escribe("95");
                                     corta();
                                     Escribe("2");
                                 }),
                  cli.Forma(n));
    }
}

// What a field does with what it is given, as on Linux: typed, only digits and signs get in;
// pasted, anything does, and it is judged when read. Up steps from the value within 0 .. 200;
// leaving the field clamps it; a text that is no whole number reads as 0.
TEST_F(Ventana, ElCampoComoEnLinux) {
    struct Caso {
        std::string dado;
        bool pegado;
        std::string tecla, queda;
    };
    // Each ends unlike the one before, so that what is read is the case's own.
    const Caso casos[] = {
        {"2147483647", true, "Up", "200"}, {"abc", true, "Up", "1"},
        {"250", true, "Up", "200"},        {"-5", true, "Up", "0"},
        {"abc", false, "Up", "1"},         {"250", false, "Tab", "200"},
        {"abc", true, "Tab", "0"},         {"17", false, "Down", "16"},
        {"-5", false, "Tab", "0"},         {"2147483648", true, "Tab", "0"},
        {"4x2", false, "Tab", "42"},
    };
    std::unique_ptr<Proceso> portapapeles;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.dado + (c.pegado ? " pegado, " : " escrito, ") + c.tecla);
        std::string visto;
        if (c.pegado) {
            portapapeles = std::make_unique<Proceso>(std::vector<std::string>{
                "sh", "-c", "printf %s '" + c.dado + "' | xclip -quiet -selection clipboard -i"});
            ASSERT_TRUE(Espera([&] { return Portapapeles() == c.dado; }, 15'000));
            V().ClickEn("SpinEdit1");
            Teclas({"End", "shift+Home", "ctrl+v"});
            visto = V().EsperaTexto("SpinEdit1", c.dado);
            ASSERT_EQ(visto, c.dado);  // pasting is not filtered
        } else {
            std::string filtrado;
            for (char ch : c.dado)
                if ((ch >= '0' && ch <= '9') || ch == '+' || ch == '-') filtrado += ch;
            ASSERT_EQ(V().Escribe(1, c.dado, filtrado), filtrado);
        }
        Teclas({c.tecla});
        EXPECT_EQ(V().EsperaTexto("SpinEdit1", c.queda), c.queda);
    }
    // A field left bad counts as 0 when CALCULAR reads it, and shows "0" again.
    ASSERT_TRUE(V().Entradas({1, 2, 3}));
    V().ClickEn("SpinEdit2");
    Teclas({"End", "shift+Home", "BackSpace"});
    ASSERT_EQ(V().Escribe(4, "5", "5"), "5");
    V().ClickEn("BitBtn1");
    const std::string encontrados = std::to_string(Cli({1, 3, 5}).encontrados);
    EXPECT_EQ(V().EsperaTexto("Label29", encontrados), encontrados);
    EXPECT_EQ(V().TextoDe("SpinEdit2"), "0");
}

// A press with fewer than three numbers changes nothing on the screen; the ways listed are
// still the last search's.
TEST_F(Ventana, ConMenosDeTresNumerosNadaCambia) {
    const DelCli cli = Cli({25, 50, 75, 100, 3, 6});
    ASSERT_TRUE(V().Entradas({25, 50, 75, 100, 3, 6}));
    ASSERT_NO_FATAL_FAILURE(Calcula(cli));
    const std::string tiempo = V().TextoDe("Edit1");
    ASSERT_TRUE(V().Entradas({4, 9}));
    V().ClickEn("BitBtn1");
    // The selection after the press is handled after it: once it shows, the press was.
    EXPECT_EQ(FormaDe(952, cli.Forma(952)), cli.Forma(952));
    EXPECT_EQ(V().TextoDe("Label29"), std::to_string(cli.encontrados));
    EXPECT_EQ(V().TextoDe("Edit1"), tiempo);
    EXPECT_EQ(V().Marcados(), cli.alcanzados);
}
