// The page's start: the module, the form from its description, and the window's two handlers,
// the calculate command (its search in the worker) and the way of a selected cell, with what
// the page adds to them: the number box, the address, the status line, what a screen reader
// is told, Enter in a field, the distinct ways and the checker, the practice round and the
// challenge, and the service worker.

// The page's state, in one line outside the form.
const say = text => { document.getElementById('estado').textContent = text; };

// Why the page shows what it shows (a link it could not follow whole, a number the box cannot
// select), on the status line until it no longer holds; a search running says so over it.
const tell = (page, text) => {
    page.note = text;
    if (page.body.buscando !== '1') say(text);
};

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
        address: puzzleAddress(fields.length, fields[0].maxValue, description.limits.top),
        finder: null,    // the number box
        shown: null,     // the values of the calculation on screen, once there is one
        asked: null,     // the search running: its values, and whether a press asked for it
        toSelect: null,  // a number a link selects, once its calculation is shown
        note: '',        // what the status line says when no search runs
    };
}

// On a phone the way box is below the grid, often out of sight: a number chosen brings its
// way into view, unless it is being typed into the number box (which would scroll away).
function bringWayIntoView(page) {
    if (document.body.classList.contains('movil'))
        page.controls.Memo2.element.scrollIntoView({block: 'nearest'});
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
    if (document.activeElement !== page.finder.element) bringWayIntoView(page);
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
    // a link or the history's own rewrite theirs. The number a link asks for is selected; or
    // else the cell stays, and the way box with it, as in the window, while what the page adds
    // (the number box, the nearest numbers, the ways and the checker) is the selected number's
    // for the new numbers.
    page.shown = page.asked.values;
    const number = page.toSelect ?? module.numberOf(grid.selected());
    page.address.write(page.shown, number, page.asked.pressed);
    if (page.toSelect) {
        selectNumber(page, page.toSelect);
    } else {
        page.finder.selected(number);
        page.ways.selected(number);
    }
    page.toSelect = null;
    page.game.shown();
}

// While a search runs the button stays down, the grid's marks fade (they are the last
// numbers', not these) and the line under the form says so.
function showBusy(page, busy) {
    page.body.buscando = busy ? '1' : '0';
    page.controls.BitBtn1.element.classList.toggle('pulsado', busy);
    page.grid.element.classList.toggle('viejo', busy);
    say(busy ? 'Calculando…' : page.note);
}

// The number box, whose chosen number brings its way into view (on a phone, with the keyboard
// put away).
function addNumberBox(page, last) {
    page.finder = numberBox(page.module, page.grid, last, {
        tell: text => tell(page, text),
        chosen: () => {
            if (document.body.classList.contains('movil')) page.finder.element.blur();
            bringWayIntoView(page);
        },
    });
}

// The calculate command: calculate(pressed) starts a new search, cancelling the one running,
// and returns whether it did (with fewer than three numbers above 0 nothing changes, as in the
// window). CALCULAR presses it, and Enter in a field, as a form's default button answers it;
// on a phone the keyboard goes then, so that the grid can be seen. During a round, only once
// the player agrees to leave it.
function calculateCommand(page, searches) {
    const calculate = pressed => {
        const values = page.fields.map(f => f.checked());
        if (values.filter(v => v > 0).length < 3) return false;
        page.asked = {values, pressed};
        searches.search(values);
        return true;
    };
    const press = () => {
        if (!page.game.mayLeave()) return;
        page.toSelect = null;
        tell(page, '');
        calculate(true);
    };
    page.controls.BitBtn1.element.addEventListener('click', press);
    for (const field of page.fields)
        field.focusTarget.addEventListener('keydown', e => {
            if (e.key !== 'Enter' || e.isComposing) return;
            e.preventDefault();
            if (document.body.classList.contains('movil')) field.focusTarget.blur();
            press();
        });
    return calculate;
}

// A link, or a step back or forward in the history: the fields take its numbers, then it is
// calculated and its number selected, and the status line says what of it could not be read.
// One that gives no search changes nothing but the status line, which says why, and the
// address, back to what is shown (when something is). Another kind of address goes to its own
// reader. During a round, only once the player agrees to leave it; else the address goes back
// to the round's.
function followAddress(page, calculate) {
    if (!page.game.mayLeave()) {
        history.pushState(null, '', page.game.address());
        return;
    }
    const link = page.address.read();
    if (!link) return;
    if (link.other) return link.other(link.rest, page);
    if (link.refused) {
        tell(page, link.refused);
        if (page.shown) page.address.write(page.shown, page.module.numberOf(page.grid.selected()), false);
        return;
    }
    link.values.forEach((v, k) => page.fields[k].setValue(v));
    tell(page, link.notes.join(' '));
    page.toSelect = link.selected;
    calculate(false);
}

// The distinct ways and the checker, the practice round and the challenge, and "Compartir".
// The round shows its puzzle as a link does: the fields, then its calculation with its target
// selected (at once when there is nothing to calculate).
function addGame(page, compiled, calculate, top) {
    page.ways = waysPanel(page, compiled);
    const open = (values, selected) => {
        page.fields.forEach((f, k) => f.setValue(values[k] ?? 0));
        page.toSelect = selected;
        if (!calculate(false) && page.toSelect) {
            selectNumber(page, page.toSelect);
            page.toSelect = null;
        }
    };
    page.game = startGame(page, {
        open, announce, say: text => tell(page, text), top, check: page.ways.check,
        selected: () => (page.shown ? page.module.numberOf(page.grid.selected()) : null),
    });
    shareButton(page, page.game, text => tell(page, text));
}

async function main() {
    const compiled = await compileModule();
    const module = await pageModule(compiled);
    const description = module.description();
    const page = pageOf(module, description);
    page.body.buscando = '0';
    addNumberBox(page, description.limits.top);
    page.grid.onSelect = cell => showWay(page, cell);
    const searches = startSearches(compiled, {
        onBusy: busy => showBusy(page, busy),
        onResult: result => showResult(page, result),
        onError: reason => tell(page, `No se pudo calcular: ${reason}. Pulse CALCULAR para volver a intentarlo.`),
    });
    const calculate = calculateCommand(page, searches);
    addGame(page, compiled, calculate, description.limits.top);
    const follow = () => followAddress(page, calculate);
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
