// The number box beside the form, "Buscar el número": a whole number from 1 to the grid's last
// typed there selects its cell as a click selects it, and Enter chooses it (chosen()). What
// the box holds is always the selected number, or tell(reason) says on the status line why it
// is none of the grid's; once the box is left it shows the selected number again. Under the
// way box's answer for an unreached number, whoever selected it, go the reached numbers
// nearest below and above it with their ways, as the companion's --target lists them: in the
// numbers game the closest answer counts.
function numberBox(module, grid, last, {tell, chosen}) {
    const box = document.getElementById('buscar');
    const nearest = document.getElementById('cercanos');
    filterTyping(box, character => character >= '0' && character <= '9');
    let told = false;  // whether the status line says why the box's text is no number of the grid
    // The number the box holds: {number}, null for an empty box, or {why} it holds none.
    const read = () => {
        const text = box.value.trim();
        if (text === '') return {number: null};
        const number = /^[0-9]+$/.test(text) ? Number(text) : 0;
        return number >= 1 && number <= last ? {number} : {why: notInGrid(text, last)};
    };
    const look = () => {
        const {number, why} = read();
        if (number) grid.select(module.cellOf(number));
        if (why || told) tell(why ?? '');
        told = Boolean(why);
        return number;
    };
    box.addEventListener('input', look);
    // The box shows the selected number: a tap or a click into it takes all of it, so that the
    // digits typed next replace it rather than run on after it (a 1 shown, 952 typed: 952).
    let entering = false;
    box.addEventListener('focus', () => {
        box.select();
        entering = true;
    });
    box.addEventListener('mouseup', e => {
        if (entering) e.preventDefault();  // the click that focused it would place the caret
        entering = false;
    });
    box.addEventListener('keydown', e => {
        if (e.key !== 'Enter') return;
        e.preventDefault();
        if (look()) chosen();
    });
    let any = false;  // whether a cell was ever selected
    box.addEventListener('blur', () => {
        if (any) box.value = String(module.numberOf(grid.selected()));
        if (told) tell('');
        told = false;
    });
    return {
        element: box,
        // Every selection of a cell comes here, and every new result for the cell selected: the
        // box shows its number (unless it is being typed there), and the nearest reached
        // numbers are listed for an unreached one. Returns what is listed.
        selected(number) {
            any = true;
            if (document.activeElement !== box) box.value = String(number);
            const {below, above} = module.nearest(number);
            nearest.textContent = [[below, 'debajo'], [above, 'encima']]
                .filter(([n]) => n > 0)
                .map(([n, side]) => `Más cercano por ${side}: ${n} (a ${Math.abs(n - number)})\n${module.way(n)}`)
                .join('\n');
            return nearest.textContent;
        },
    };
}
