// The page's address holds the puzzle, so that a link gives it to someone else: the fields'
// numbers without the zeros at the end, then the selected number, #25,50,75,100,3,6/952.
//
// An address is read field by field: an entry that is not a whole number from 0 to the fields'
// limit written in digits leaves its field at 0, entries past the last field are left out, and
// a selected number outside the grid selects nothing. Nothing of it is ever run, or shown but
// as the numbers it holds.
function puzzleAddress(fieldCount, maxValue, last) {
    const number = (text, most) => (/^[0-9]{1,4}$/.test(text) && Number(text) <= most ? Number(text) : null);
    return {
        // The puzzle of the address: {values, selected} (selected null for none), or null when
        // the address holds none.
        read() {
            const fragment = location.hash.slice(1);
            if (!fragment) return null;
            const slash = fragment.indexOf('/');
            const entries = (slash < 0 ? fragment : fragment.slice(0, slash)).split(',', fieldCount);
            const values = Array.from({length: fieldCount}, (_, k) => number(entries[k] ?? '', maxValue) ?? 0);
            const selected = slash < 0 ? null : number(fragment.slice(slash + 1), last);
            return {values, selected: selected >= 1 ? selected : null};
        },
        // The puzzle into the address: a new entry of the history, or in place of the current.
        write(values, selected, newEntry) {
            const used = values.slice(0, values.findLastIndex(v => v > 0) + 1);
            const fragment = `#${used.join(',')}/${selected}`;
            if (newEntry && fragment !== location.hash) history.pushState(null, '', fragment);
            else history.replaceState(null, '', fragment);
        },
    };
}
