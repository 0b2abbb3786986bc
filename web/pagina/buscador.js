// The number box beside the form, "Buscar el número": a whole number from 1 to the grid's last
// typed there selects its cell as a click selects it. Under the way box's answer for an
// unreached number, whoever selected it, go the reached numbers nearest below and above it
// with their ways, as the companion's --target lists them: in the numbers game the closest
// answer counts.
function numberBox(module, grid, last) {
    const box = document.getElementById('buscar');
    const nearest = document.getElementById('cercanos');
    filterTyping(box, character => character >= '0' && character <= '9');
    box.addEventListener('input', () => {
        const number = module.wholeNumber(box.value);
        if (number !== null && number >= 1 && number <= last) grid.select(module.cellOf(number));
    });
    return {
        // Every selection of a cell comes here: the box shows its number (unless it is being
        // typed there), and the nearest reached numbers are listed for an unreached one.
        // Returns what is listed.
        selected(number) {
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
