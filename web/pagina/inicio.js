// The page's start: the modules, the form from its description, and the window's two handlers,
// the calculate command (its search in the worker) and the way of a selected cell.
async function main() {
    const modules = await compileModules();
    const module = await pageModule(modules.escalar);
    const description = module.description();
    const {controls, firstTabStop} = buildForm(
        description, document.getElementById('formulario'), document.getElementById('marco'), {
            Label: label,
            BitBtn: button,
            Edit: textBox('input'),
            Memo: textBox('textarea'),
            CSpinEdit: (c, place) => spinEdit(c, place, module),
            StringGrid: (c, place, scale) => stringGrid(c, place, scale, module, description.gridKeys),
        });

    const grid = controls.StringGrid1;
    const fields = Array.from({length: description.limits.numbers}, (_, k) => controls['SpinEdit' + (k + 1)]);
    const separator = (new Intl.NumberFormat(navigator.language).formatToParts(1.5)
        .find(p => p.type === 'decimal') || {value: '.'}).value;
    const body = document.body.dataset;

    grid.onSelect = cell => controls.Memo2.setText(module.way(cell));
    const show = result => {
        if (result.count < 3) return;  // fewer than three numbers: nothing changes
        module.takeResults(result.table, result.numbers);
        controls.Edit1.setText(module.time(result.ms, separator));
        controls.Label29.setCaption(module.integerText(result.found));
        module.markCells(result.count);
        grid.paint();
        body.calculos = Number(body.calculos || 0) + 1;
    };
    const searches = startSearches(modules, location.hash.slice(1), {
        onChosen: name => { body.modulo = name; },
        onRunning: count => { body.buscando = count; },
        onResult: show,
    });
    controls.BitBtn1.element.addEventListener('click', () => searches.search(fields.map(f => f.value())));

    // The first tab stop has the focus, as in the window.
    firstTabStop.focus();
    body.lista = 'si';
}

main();
