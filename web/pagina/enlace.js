// The page's address holds the puzzle, so that a link gives it to someone else: the fields'
// numbers without the zeros at the end, then the selected number, #25,50,75,100,3,6/952; the
// page's title says the same ("Quorel: 25 50 75 100 3 6 → 952"), for the history and for
// whoever the link is sent to.
//
// An address is read as a person would write it: its numbers parted by commas, semicolons,
// spaces or + (%20 as a browser writes a space), a comma or semicolon between two numbers
// always standing for one field, an empty one for 0. An entry that is not a whole number from
// 0 to the fields' limit leaves its field at 0, entries past the last field are left out, a
// selected number outside the grid selects nothing: each is said, in Spanish, for the status
// line. An address with fewer than three numbers above 0 gives no search, and is refused with
// the reason. Nothing of an address is ever run, or shown but as the numbers it holds and
// quoted as text in those reasons.
//
// Other kinds of address begin with a word and a slash (#ronda/…, #reto/…): the module that
// reads one registers it with addressKind(word, follow) when the page's code is put together,
// and the page calls follow(rest, page) for such an address, rest being what follows the
// slash, decoded, as it stands (page.address.readPuzzle reads the numbers of one that carries
// a puzzle). A word nobody registered is read as a puzzle, and refused.

// The kinds registered, by word. Declared as functions, so that a file put together before
// this one may register its kind as well as one after it.
function addressKinds() {
    return (addressKinds.table ??= new Map());
}
function addressKind(word, follow) {
    addressKinds().set(word, follow);
}

// The program's name, as the title shows it before the puzzle.
const TITLE_NAME = 'Quorel';

// A fragment as its writer meant it: percent escapes decoded where they are whole.
function decodedFragment(hash) {
    const raw = hash.replace(/^#/, '');
    try {
        return decodeURIComponent(raw);
    } catch {
        return raw;
    }
}

// How a piece of an address is quoted in a reason: as text, never longer than a line.
const quoted = text => `«${text.length > 24 ? text.slice(0, 24) + '…' : text}»`;
const notInGrid = (text, last) => `${quoted(text)} no es un número de la rejilla (del 1 al ${last}).`;

// The text as a whole number from least to most, null when it is not one.
const wholeFromTo = (text, least, most) =>
    (/^[0-9]+$/.test(text) && Number(text) >= least && Number(text) <= most ? Number(text) : null);

// The entries of a fragment's list of numbers (what comes before its slash), one a field, an
// empty one for a field left empty; those empty at the end left out.
function puzzleEntries(list) {
    const trimmed = list.replaceAll('+', ' ').trim();
    const entries = trimmed === '' ? [] : trimmed.split(/\s*[,;]\s*|\s+/);
    while (entries.at(-1) === '') entries.pop();
    return entries;
}

// The fields' values the entries give (0 for one that is none), with what could not be read
// added to notes.
function puzzleValues(entries, {fieldCount, maxValue}, notes) {
    const wrong = [];
    const values = Array.from({length: fieldCount}, (_, k) => {
        const v = k < entries.length && entries[k] !== '' ? wholeFromTo(entries[k], 0, maxValue) : 0;
        if (v === null) wrong.push(quoted(entries[k]));
        return v ?? 0;
    });
    if (wrong.length === 1) notes.push(`En el enlace, ${wrong[0]} no es un número de 0 a ${maxValue}: su campo queda a 0.`);
    if (wrong.length > 1) notes.push(`En el enlace, ${wrong.join(', ')} no son números de 0 a ${maxValue}: sus campos quedan a 0.`);
    if (entries.length > fieldCount)
        notes.push(`El enlace trae ${entries.length} números y solo hay ${fieldCount} campos: se dejan fuera los demás.`);
    return values;
}

// The puzzle a fragment (decoded, without its #) holds, for fieldCount fields of 0 to
// maxValue and a grid of 1 to last: {values, selected, notes}, selected null for none and
// notes what could not be read; or {refused} with the reason why it gives no search, and
// those notes.
function puzzleOfFragment(fragment, limits) {
    const slash = fragment.indexOf('/');
    const notes = [];
    const values = puzzleValues(puzzleEntries(slash < 0 ? fragment : fragment.slice(0, slash)), limits, notes);
    let selected = null;
    if (slash >= 0) {
        const asked = fragment.slice(slash + 1).trim();
        selected = wholeFromTo(asked, 1, limits.last);
        if (selected === null) notes.push(`En el enlace, ${notInGrid(asked, limits.last)}`);
    }
    const used = values.filter(v => v > 0).length;
    if (used < 3) {
        const count = used === 0 ? 'no trae ninguno' : used === 1 ? 'trae uno' : 'trae dos';
        const why = `El enlace ${quoted('#' + fragment)} no da una búsqueda: hacen falta al menos tres ` +
                    `números mayores que 0, y ${count}.`;
        return {refused: [why, ...notes].join(' ')};
    }
    return {values, selected, notes};
}

// fieldCount fields of 0 to maxValue, a grid of 1 to last.
function puzzleAddress(fieldCount, maxValue, last) {
    const readPuzzle = fragment => puzzleOfFragment(fragment, {fieldCount, maxValue, last});

    return {
        // What the address holds: null for nothing; {other: follow, rest} for a kind of address
        // another module reads; otherwise what readPuzzle says of it.
        read() {
            const fragment = decodedFragment(location.hash);
            if (fragment.trim() === '') return null;
            const kind = fragment.match(/^([a-z]+)\/(.*)$/s);
            if (kind && addressKinds().has(kind[1])) return {other: addressKinds().get(kind[1]), rest: kind[2]};
            return readPuzzle(fragment);
        },
        // For another kind of address that carries a puzzle (#reto/25,50,75,100,3,6/952): the
        // puzzle of its numbers and number, read and refused as this address's own.
        readPuzzle,
        // The puzzle into the address and the title: a new entry of the history, or in place of
        // the current.
        write(values, selected, newEntry) {
            const used = values.slice(0, values.findLastIndex(v => v > 0) + 1);
            const fragment = `#${used.join(',')}/${selected}`;
            if (newEntry && fragment !== location.hash) history.pushState(null, '', fragment);
            else history.replaceState(null, '', fragment);
            document.title = `${TITLE_NAME}: ${values.filter(v => v > 0).join(' ')} → ${selected}`;
        },
    };
}
