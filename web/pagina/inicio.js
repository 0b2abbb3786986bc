// The page's start: the modules, the form from its description, and the window's two handlers,
// the calculate command (its search in the worker) and the way of a selected cell, with what
// the page adds to them: the number box, the address, the status line, what a screen reader
// is told, the distinct ways and the checker, the practice round and the challenge, and the
// service worker.

// The page's state, in one line outside the form.
const say = text => { document.getElementById('estado').textContent = text; };

// What a screen reader says when it can (a polite live region that only it sees): the count
// and the time of a calculation, the way of a selected number. The lines of a text are read as
// one, parted by semicolons.
const announce = text => { document.getElementById('anuncio').textContent = text.split('\n').join('; '); };

// The form built from its description, and what the page keeps of it: the controls it speaks
// to, the number box, the address, and the calculation on screen.
function pageOf(module, description) {
    const controls = buildForm(description, document.getElementById('formulario'), {
        Label: label,
        BitBtn: button,
        Edit: textBox('input'),
        Memo: textBox('textarea'),
        CSpinEdit: (c, place) => spinEdit(c, place, module),
        StringGrid: (c, place) => stringGrid(c, place, module, description.gridKeys),
    });
    const fields = Array.from({length: description.limits.numbers}, (_, k) => controls['SpinEdit' + (k + 1)]);
    const separator = (new Intl.NumberFormat(navigator.language).formatToParts(1.5)
        .find(p => p.type === 'decimal') || {value: '.'}).value;
    return {
        module, controls, fields, separator,
        grid: controls.StringGrid1,
        body: document.body.dataset,
        finder: numberBox(module, controls.StringGrid1, description.limits.top),
        address: puzzleAddress(fields.length, fields[0].maxValue, description.limits.top),
        shown: null,     // the values of the calculation on screen, once there is one
        asked: null,     // the search running: its values, and whether a press asked for it
        toSelect: null,  // a number a link selects, once its calculation is shown
    };
}

// The window's handler of a selected cell: its way, and what the page adds to it.
function showWay(page, cell) {
    const number = page.module.numberOf(cell);
    const way = page.module.way(number);
    page.controls.Memo2.setText(way);
    const nearest = page.finder.selected(number);
    if (!page.game.covers()) announce(nearest ? `${way}\n${nearest}` : way);
    page.ways.selected(number);
    if (page.shown) page.address.write(page.shown, number, false);
}

const selectNumber = (page, number) => page.grid.select(page.module.cellOf(number));

// A search's result on screen, as the window's calculate command leaves it.
function showResult(page, result) {
    if (result.count < 3) return;  // fewer than three numbers: nothing changes
    const {module, controls, grid} = page;
    module.takeResults(result.table, result.numbers);
    const time = module.time(result.ms, page.separator), found = module.integerText(result.found);
    controls.Edit1.setText(time);
    controls.Label29.setCaption(found);
    announce(`Encontrados: ${found}. Tiempo de ejecución: ${time} milisec.`);
    module.markCells(result.count);
    grid.paint();
    page.body.calculos = Number(page.body.calculos || 0) + 1;
    // After each calculation the address holds it: a press makes a new entry of the history,
    // a link or the history's own rewrite theirs.
    page.shown = page.asked.values;
    page.address.write(page.shown, page.toSelect ?? module.numberOf(grid.selected()), page.asked.pressed);
    // The selected number's ways and checker follow the new result, whether or not the
    // selection changes with it.
    if (page.toSelect) selectNumber(page, page.toSelect);
    else page.ways.selected(module.numberOf(grid.selected()));
    page.toSelect = null;
    page.game.shown();
}

// While a search runs the button stays down, the grid's marks fade (they are the last
// numbers', not these) and the line under the form says so.
function showBusy(page, busy) {
    page.body.buscando = busy ? '1' : '0';
    page.controls.BitBtn1.element.classList.toggle('pulsado', busy);
    page.grid.element.classList.toggle('viejo', busy);
    say(busy ? 'Calculando…' : '');
}

async function main() {
    const modules = await compileModules();
    const module = await pageModule(modules.escalar);
    const page = pageOf(module, module.description());
    page.body.buscando = '0';
    page.grid.onSelect = cell => showWay(page, cell);
    const searches = startSearches(modules, new URLSearchParams(location.search).get('modulo'), {
        onChosen: name => { page.body.modulo = name; },
        onBusy: busy => showBusy(page, busy),
        onResult: result => showResult(page, result),
        onError: reason => say(`No se pudo calcular: ${reason}. Pulse CALCULAR para volver a intentarlo.`),
    });
    // A press starts a new search, cancelling the one running; with fewer than three numbers
    // above 0 nothing changes, as in the window.
    const calculate = pressed => {
        const values = page.fields.map(f => f.checked());
        if (values.filter(v => v > 0).length < 3) return false;
        page.asked = {values, pressed};
        searches.search(values);
        return true;
    };
    // A puzzle as a link gives it: the fields take its numbers, then it is calculated and its
    // number selected (at once when there is nothing to calculate).
    const open = (values, selected) => {
        page.fields.forEach((f, k) => f.setValue(values[k] ?? 0));
        page.toSelect = selected;
        if (!calculate(false) && page.toSelect) {
            selectNumber(page, page.toSelect);
            page.toSelect = null;
        }
    };
    page.ways = waysPanel(page, modules);
    page.game = startGame(page, {
        open, announce, say, top: module.description().limits.top, check: page.ways.check,
        selected: () => (page.shown ? module.numberOf(page.grid.selected()) : null),
    });
    shareButton(page, page.game, say);
    page.controls.BitBtn1.element.addEventListener('click', () => {
        if (!page.game.mayLeave()) return;
        page.toSelect = null;
        calculate(true);
    });

    // A link, or a step back or forward in the history; during a round, only once the player
    // agrees to leave it (else the address goes back to the round's).
    const follow = () => {
        if (!page.game.mayLeave()) {
            history.pushState(null, '', page.game.address());
            return;
        }
        if (page.game.follow()) return;
        const puzzle = page.address.read();
        if (puzzle) open(puzzle.values, puzzle.selected);
    };
    window.addEventListener('popstate', follow);
    follow();

    registerServiceWorker();
    page.body.lista = 'si';
}

// A page that cannot start says why instead of staying blank: most often a host whose
// Content-Security-Policy does not allow WebAssembly ('wasm-unsafe-eval').
main().catch(e => {
    say(typeof WebAssembly !== 'object' ? 'Quorel no puede funcionar aquí: este navegador no tiene WebAssembly.'
        : e instanceof WebAssembly.CompileError
            ? 'Quorel no puede funcionar aquí: este sitio no permite WebAssembly (su Content-Security-Policy ' +
              "necesita 'wasm-unsafe-eval')."
            : `Quorel no pudo empezar: ${e.message}.`);
});
