// The search handed out by messages, with its helpers in processes of their own (forked, so
// that each has the solver's memory to itself, as a worker of the page has its instance's),
// against the search on one, on the build whose stop comes at a count the test sets: wherever
// the search stops, whatever order the dice give to the chunks, the answers and the chunks run
// by the coordinator, it must leave the same results to the byte.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <random>
#include <vector>

#include "Busca.h"
#include "Busqueda.h"
#include "Interno.h"
#include "Repartida.h"

using namespace Calculo;

namespace {

// ---- Messages through pipes: a length (-1: none could be made), then the bytes
bool Todo(int fd, void* datos, size_t n, bool escribir) {
    auto* p = static_cast<uint8_t*>(datos);
    while (n > 0) {
        const ssize_t hecho = escribir ? write(fd, p, n) : read(fd, p, n);
        if (hecho <= 0) return false;
        p += hecho;
        n -= size_t(hecho);
    }
    return true;
}

void Envia(int fd, std::span<const uint8_t> m) {
    int64_t n = m.data() != nullptr ? int64_t(m.size()) : -1;
    ASSERT_TRUE(Todo(fd, &n, sizeof n, true));
    if (n > 0) {
        ASSERT_TRUE(Todo(fd, const_cast<uint8_t*>(m.data()), m.size(), true));
    }
}

// A message read; false at the end of the pipe or for a length of -1.
bool Recibe(int fd, std::vector<uint8_t>& m) {
    int64_t n = 0;
    if (!Todo(fd, &n, sizeof n, false) || n < 0) return false;
    m.resize(size_t(n));
    return n == 0 || Todo(fd, m.data(), m.size(), false);
}

// A helper: the first message, then each chunk answered, until the pipe ends.
[[noreturn]] void Ayuda(int lee, int escribe) {
    std::vector<uint8_t> m;
    if (!Recibe(lee, m) || !EmpiezaAyudante(m)) _exit(2);
    while (Recibe(lee, m)) {
        const std::span<const uint8_t> respuesta = AyudaCon(m);
        int64_t n = respuesta.data() != nullptr ? int64_t(respuesta.size()) : -1;
        if (!Todo(escribe, &n, sizeof n, true) ||
            (n > 0 &&
             !Todo(escribe, const_cast<uint8_t*>(respuesta.data()), respuesta.size(), true)))
            _exit(3);
    }
    _exit(0);
}

struct THijo {
    pid_t pid;
    int aEl, deEl;   // the pipes' ends here
    bool esperando;  // a chunk sent, its answer not yet read (one at a time: no pipe fills)
};

// A helper forked; it keeps none of the other helpers' pipes, so that each sees its own end.
THijo Lanza(const std::vector<THijo>& otros) {
    int ida[2], vuelta[2];
    EXPECT_EQ(pipe(ida), 0);
    EXPECT_EQ(pipe(vuelta), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        for (const THijo& c : otros) close(c.aEl), close(c.deEl);
        close(ida[1]);
        close(vuelta[0]);
        Ayuda(ida[0], vuelta[1]);
    }
    close(ida[0]);
    close(vuelta[1]);
    return {pid, ida[1], vuelta[0], false};
}

// The answer of helper h (1 ..) to its chunk, into the coordinator.
void Responde(std::vector<THijo>& hijos, int h) {
    std::vector<uint8_t> m;
    ASSERT_TRUE(Recibe(hijos[size_t(h - 1)].deEl, m)) << "helper " << h;
    ASSERT_TRUE(RecibeNotas(h, m)) << "helper " << h;
    hijos[size_t(h - 1)].esperando = false;
}

// The dice's next move: a chunk to a helper with none waiting, one here, or an answer let in.
void Mueve(std::mt19937& azar, std::vector<THijo>& hijos, bool& acabada) {
    std::uniform_int_distribution<int> hijo(1, int(hijos.size()));
    std::uniform_int_distribution<int32_t> hojas(1, 48);
    const int dado = std::uniform_int_distribution<int>(0, 3)(azar);
    if (!acabada && dado < 2) {
        const int h = hijo(azar);
        if (hijos[size_t(h - 1)].esperando) return;
        const std::span<const uint8_t> tanda = TandaPara(h, hojas(azar));
        if (tanda.data() == nullptr) {
            acabada = true;
            return;
        }
        Envia(hijos[size_t(h - 1)].aEl, tanda);
        hijos[size_t(h - 1)].esperando = true;
    } else if (!acabada && dado == 2) {
        acabada = !CorreTandaAqui(hojas(azar));
    } else {
        const int h = hijo(azar);
        if (hijos[size_t(h - 1)].esperando) Responde(hijos, h);
    }
}

// The search handed out over up to `ayudantes` helpers; what it left, as the search on one's.
std::string Repartida(const std::vector<int32_t>& entradas, int ayudantes, std::mt19937& azar) {
    TLista lista;
    lista.fill(5);
    std::copy(entradas.begin(), entradas.end(), lista.begin());
    N = int32_t(entradas.size());
    const int32_t toman = EmpiezaRepartida(lista.data(), ayudantes);
    if (toman > 0) {
        const std::span<const uint8_t> primero = PrimerMensaje();
        std::vector<THijo> hijos;
        for (int h = 0; h < toman; ++h) {
            hijos.push_back(Lanza(hijos));
            Envia(hijos.back().aEl, primero);
        }
        bool acabada = false;
        const auto esperan = [&] {
            return std::any_of(hijos.begin(), hijos.end(),
                               [](const THijo& c) { return c.esperando; });
        };
        while (!::testing::Test::HasFatalFailure() && (!acabada || esperan()))
            Mueve(azar, hijos, acabada);
        TerminaRepartida();
        for (THijo& c : hijos) {
            close(c.aEl);
            int estado = 0;
            waitpid(c.pid, &estado, 0);
            EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
            close(c.deEl);
        }
    }
    return ::testing::PrintToString(lista) + prueba::Huella();
}

}  // namespace

TEST(Repartida, IgualQueEnUnoParePorDondePare) {
    const char* cuantos = std::getenv("QUOREL_SORTEOS");
    const int total = cuantos ? std::atoi(cuantos) : 200;
    std::mt19937 azar(20261218u);
    const int64_t arriba = ParadasArriba, enHoja = ParadasEnHoja;
    for (int k = 0; k < total; ++k) {
        // As the threads' test draws them: a third with the numbers from some point on left to
        // the levels above the leaves, where the stop then comes.
        const bool soloArriba = k % 3 == 0;
        std::vector<int> sorteo = prueba::SorteoAlAzar(azar);
        if (sorteo.size() > 8 && (soloArriba || k % 2 == 0)) sorteo.resize(8);
        const std::vector<int32_t> entradas(sorteo.begin(), sorteo.end());
        Parada = k % 5 == 1 ? kTope : std::uniform_int_distribution<int32_t>(1, kTope)(azar);
        SoloArribaDesde =
            soloArriba ? std::uniform_int_distribution<int32_t>(1, 400)(azar) : kTope + 1;
        const int32_t serie = std::uniform_int_distribution<int32_t>(0, 30)(azar);
        const int ayudantes = std::uniform_int_distribution<int>(1, 5)(azar);
        SCOPED_TRACE(::testing::Message()
                     << ::testing::PrintToString(entradas) << ", parada " << Parada << ", " << serie
                     << " en serie, " << ayudantes << " ayudantes");
        Hilos = 1;
        HojasEnSerie = kHojasEnSerie;
        const TLista enUnoLista = Busca(entradas, 5);
        const std::string enUno = ::testing::PrintToString(enUnoLista) + prueba::Huella();
        HojasEnSerie = serie;
        ASSERT_EQ(Repartida(entradas, ayudantes, azar), enUno);
    }
    HojasEnSerie = kHojasEnSerie;
    Parada = kTope;
    SoloArribaDesde = kTope + 1;
    // Both kinds of stop were met.
    std::printf("%lld paradas arriba, %lld en una hoja\n",
                static_cast<long long>(ParadasArriba - arriba),
                static_cast<long long>(ParadasEnHoja - enHoja));
    EXPECT_GE(ParadasArriba - arriba, total / 50);
    EXPECT_GE(ParadasEnHoja - enHoja, total / 8);
}
