// The WebAssembly module: compiled from the copy the page carries, once, for the workers and
// for one instance of the page itself, which lists the ways of the last search and does for the
// form what the window's toolkit layer does for the window. Its functions speak JavaScript:
// texts as strings, cells as {col, row}.

async function compileModule() {
    const base64 = document.getElementById('modulo').textContent.trim();
    return WebAssembly.compile(Uint8Array.from(atob(base64), c => c.charCodeAt(0)));
}

// The page's instance.
async function pageModule(compiled) {
    const ex = (await WebAssembly.instantiate(compiled, {})).exports;
    if (ex._initialize) ex._initialize();
    const encoder = new TextEncoder(), decoder = new TextDecoder();
    // A view is made after every call that may grow the module's memory.
    const bytes = (pointer, length) => new Uint8Array(ex.memory.buffer, pointer, length);
    const read = length => decoder.decode(bytes(ex.quorel_texto(), length));
    const send = text => {
        const utf8 = encoder.encode(text);
        bytes(ex.quorel_recibe(utf8.length), utf8.length).set(utf8);
    };
    const cell = packed => (packed < 0 ? null : {col: packed >> 16, row: packed & 0xffff});
    return {
        description: () => JSON.parse(read(ex.quorel_formulario())),

        // ---- The results of a search the worker made, and what the window shows of them
        takeResults(table, numbers) {
            bytes(ex.quorel_todos(), table.length).set(table);
            bytes(ex.quorel_numeros(), numbers.length).set(numbers);
        },
        markCells: count => ex.quorel_marca(count),
        marked: ({col, row}) => ex.quorel_marcada(col, row) === 1,
        way: number => read(ex.quorel_forma(number)),
        // The reached numbers nearest to an unreached one (0 for none on a side).
        nearest: number => ({below: ex.quorel_cercano(number, -1), above: ex.quorel_cercano(number, 1)}),
        time(ms, separator) {
            send(separator);
            return read(ex.quorel_tiempo(ms));
        },
        integerText: value => read(ex.quorel_entero(value)),

        // ---- The grid: its painting as [left, top, width, height, colour] fills, in device pixels
        paintGrid({col, row}, focused, scale) {
            const count = ex.quorel_pinta(col, row, focused ? 1 : 0, scale);
            return new Int32Array(ex.memory.buffer, ex.quorel_rellenos(), 5 * count);
        },
        toDevice: (logical, scale) => ex.quorel_a_dispositivo(logical, scale),
        cellAt: (x, y) => cell(ex.quorel_celda_en(x, y)),
        cellOf: number => cell(ex.quorel_celda_de(number)),
        numberOf: ({col, row}) => ex.quorel_numero_de(col, row),
        keyTarget: (key, ctrl, {col, row}) => cell(ex.quorel_tecla(key, ctrl ? 1 : 0, col, row)),

        // ---- A practice round: what the seed (0 .. 2^32 - 1) deals with that many large tiles
        // (0 .. 4; null: a count drawn too), as quorel-cli --draw deals it.
        draw(seed, large) {
            const dealt = new Int32Array(ex.memory.buffer, ex.quorel_ronda(seed, large ?? -1), 7);
            return {numbers: Array.from(dealt.slice(0, 6)), target: dealt[6]};
        },

        // ---- The spin edits: a text's whole number (null for none), what typing lets in
        wholeNumber(text) {
            send(text);
            const value = ex.quorel_entero_de();
            return Number.isNaN(value) ? null : value;
        },
        typable: character => ex.quorel_tecleable(character.codePointAt(0)) === 1,
        withinLimits: (value, min, max) => ex.quorel_en_limites(value, min, max),
    };
}
