// The page's start: the modules, the form from its description, and the window's two handlers,
// the calculate command (its search in the worker) and the way of a selected cell, with what
// the page adds to them: the number box, the address, the status line, what a screen reader
// is told, and the service worker.

// The page's state, in one line outside the form.
const say = text => { document.getElementById('estado').textContent = text; };

// What a screen reader says when it can (a polite live region that only it sees): the count
// and the time of a calculation, the way of a selected number. The lines of a text are read as
// one, parted by semicolons.
const announce = text => { document.getElementById('anuncio').textContent = text.split('\n').join('; '); };

async function main() {
    const modules = await compileModules();
    const module = await pageModule(modules.escalar);
    const description = module.description();
    const controls = buildForm(description, document.getElementById('formulario'), {
        Label: label,
        BitBtn: button,
        Edit: textBox('input'),
        Memo: textBox('textarea'),
        CSpinEdit: (c, place) => spinEdit(c, place, module),
        StringGrid: (c, place) => stringGrid(c, place, module, description.gridKeys),
    });

    const grid = controls.StringGrid1;
    const fields = Array.from({length: description.limits.numbers}, (_, k) => controls['SpinEdit' + (k + 1)]);
    const separator = (new Intl.NumberFormat(navigator.language).formatToParts(1.5)
        .find(p => p.type === 'decimal') || {value: '.'}).value;
    const body = document.body.dataset;
    body.buscando = '0';

    const finder = numberBox(module, grid, description.limits.top);
    const address = puzzleAddress(fields.length, fields[0].maxValue, description.limits.top);
    let shown = null;      // the values of the calculation on screen, once there is one
    let asked = null;      // the search running: its values, and whether a press asked for it
    let toSelect = null;   // a number a link selects, once its calculation is shown
    grid.onSelect = cell => {
        const number = module.numberOf(cell);
        const way = module.way(number);
        controls.Memo2.setText(way);
        const nearest = finder.selected(number);
        announce(nearest ? `${way}\n${nearest}` : way);
        if (shown) address.write(shown, number, false);
    };
    const selectNumber = number => grid.select(module.cellOf(number));
    const show = result => {
        if (result.count < 3) return;  // fewer than three numbers: nothing changes
        module.takeResults(result.table, result.numbers);
        const time = module.time(result.ms, separator), found = module.integerText(result.found);
        controls.Edit1.setText(time);
        controls.Label29.setCaption(found);
        announce(`Encontrados: ${found}. Tiempo de ejecución: ${time} milisec.`);
        module.markCells(result.count);
        grid.paint();
        body.calculos = Number(body.calculos || 0) + 1;
        // After each calculation the address holds it: a press makes a new entry of the
        // history, a link or the history's own rewrite theirs.
        shown = asked.values;
        address.write(shown, toSelect ?? module.numberOf(grid.selected()), asked.pressed);
        if (toSelect) selectNumber(toSelect);
        toSelect = null;
    };
    // While a search runs the button stays down, the grid's marks fade (they are the last
    // numbers', not these) and the line under the form says so.
    const searches = startSearches(modules, new URLSearchParams(location.search).get('modulo'), {
        onChosen: name => { body.modulo = name; },
        onBusy: busy => {
            body.buscando = busy ? '1' : '0';
            controls.BitBtn1.element.classList.toggle('pulsado', busy);
            grid.element.classList.toggle('viejo', busy);
            say(busy ? 'Calculando…' : '');
        },
        onResult: show,
        onError: reason => say(`No se pudo calcular: ${reason}. Pulse CALCULAR para volver a intentarlo.`),
    });
    // A press starts a new search, cancelling the one running; with fewer than three numbers
    // above 0 nothing changes, as in the window.
    const calculate = pressed => {
        const values = fields.map(f => f.checked());
        if (values.filter(v => v > 0).length < 3) return false;
        asked = {values, pressed};
        searches.search(values);
        return true;
    };
    controls.BitBtn1.element.addEventListener('click', () => {
        toSelect = null;
        calculate(true);
    });

    // A link, or a step back or forward in the history: the fields take its numbers, then it
    // is calculated and its number selected (at once when there is nothing to calculate).
    const follow = () => {
        const puzzle = address.read();
        if (!puzzle) return;
        puzzle.values.forEach((v, k) => fields[k].setValue(v));
        toSelect = puzzle.selected;
        if (!calculate(false) && toSelect) {
            selectNumber(toSelect);
            toSelect = null;
        }
    };
    window.addEventListener('popstate', follow);
    follow();

    registerServiceWorker();
    body.lista = 'si';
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
