// The page's search on several workers, in Chromium, against quorel-cli: on the sets the other
// browser tests search and on 2,000 random ones with repeats, every reached number's way as
// the page's way box would read it equals the companion's, whatever the workers; and a new
// search, or a failing worker, ends every worker of the one running.
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';

import * as comun from './comun.mjs';

let navegador, p, errores = [];
before(async () => {
    navegador = await comun.lanza();
    p = await comun.abre(navegador, errores);
    // The page's own searches (busquedas.js, which the page keeps to itself), with the page's
    // module, as many workers as a case asks; each answer keeps the table the page's copy
    // lists the ways from.
    const busquedas = fs.readFileSync(new URL('../pagina/busquedas.js', import.meta.url), 'utf8');
    await p.evaluate(busquedas + '\nwindow.startSearches = startSearches;');
    await p.evaluate(async () => {
        const bytes = Uint8Array.from(atob(document.getElementById('modulo').textContent.trim()), c => c.charCodeAt(0));
        const compilado = await WebAssembly.compile(bytes);
        const busquedas = {};
        window.buscaCon = (valores, workers, leavesFirst) => new Promise((resolve, reject) => {
            const clave = `${workers}/${leavesFirst}`;
            const b = busquedas[clave] ??= {};
            b.resolve = resolve;
            b.reject = reject;
            b.searches ??= startSearches(compilado, {
                onBusy() {},
                onResult: r => b.resolve({found: r.found, table: Array.from(r.table), numbers: Array.from(r.numbers)}),
                onError: reason => b.reject(new Error(reason)),
            }, {workers, leavesFirst});
            b.searches.search(valores);
        });
    });
});
after(async () => navegador && navegador.close());

// The ways the page's copy of the module reads from a result table, for each reached number.
const {ex} = await comun.modulo();
function formas({table, numbers}) {
    new Uint8Array(ex.memory.buffer, ex.quorel_todos(), table.length).set(table);
    new Uint8Array(ex.memory.buffer, ex.quorel_numeros(), numbers.length).set(numbers);
    const entradas = new Int32Array(Uint8Array.from(numbers).buffer);
    const enUso = entradas.filter(n => n > 0).length;
    const leidas = {};
    for (let x = 1; x <= 2000; ++x) {
        if (table[28 * x] > enUso) continue;
        const n = ex.quorel_forma(x);
        leidas[x] = new TextDecoder().decode(new Uint8Array(ex.memory.buffer, ex.quorel_texto(), n)).split('\n');
    }
    return leidas;
}

// quorel-cli's answers for many sets in one process: each one's found count and ways.
function delCli(sets) {
    const salida = execFileSync(comun.entorno('QUOREL_CLI'), ['--batch', '--full'],
                                {input: sets.map(v => v.join(' ')).join('\n') + '\n', maxBuffer: 1 << 30,
                                 env: {...process.env, LC_ALL: 'C.UTF-8'}});
    return salida.toString().trim().split('\n').map(linea => {
        const r = JSON.parse(linea);
        return {found: r.found, formas: Object.fromEntries(r.numbers.map(e => [e.n, e.lines]))};
    });
}

// Each set searched on the page with its workers, compared with the companion.
async function comparaConElCli(casos) {
    const cli = delCli(casos.map(c => c.valores));
    for (const [k, {valores, workers, leavesFirst}] of casos.entries()) {
        const campos = Array.from({length: 10}, (_, i) => valores[i] ?? 0);  // the ten fields, as the page reads them
        const r = await p.evaluate((v, w, l) => window.buscaCon(v, w, l), campos, workers, leavesFirst ?? null);
        const donde = `${valores} en ${workers} trabajadores`;
        assert.equal(r.found, cli[k].found, donde);
        assert.deepEqual(formas(r), cli[k].formas, donde);
    }
}

let semilla = 2026;
const azar = n => {
    semilla = (Math.imul(semilla, 1103515245) + 12345) >>> 0;
    return (semilla >>> 8) % n;
};

describe('la búsqueda en varios trabajadores', () => {
    test('da lo que el compañero en los números de las pruebas', async () => {
        const sets = [[25, 50, 75, 100, 3, 6], [1, 2, 3], [1, 2, 3, 4, 5, 6], [0, 7, 0, 3, 9, 0, 0, 0, 0, 0],
                      [200, 199, 198, 197, 196, 195, 194, 193, 192, 191], [168, 200, 1, 200, 134, 200, 200, 198, 200, 200],
                      [200, 198, 199, 197, 196, 200, 198, 199, 197, 196], [25, 50, 200, 100, 3, 6]];
        const casos = [];
        for (const workers of [2, 3, 8])
            for (const valores of sets) casos.push({valores, workers, leavesFirst: 0});
        for (const valores of sets) casos.push({valores, workers: 4});
        await comparaConElCli(casos);
        assert.deepEqual(errores, []);
    });

    test('da lo que el compañero en 2000 series al azar con repeticiones', async () => {
        // Mostly six to eight numbers, spread from their first leaves; a few of nine and ten,
        // which reach every number and stop. Numbers from a small pool come back often.
        const pocos = [1, 2, 3, 5, 10, 25, 50, 75, 100, 200];
        const casos = [];
        for (let k = 0; k < 2000; ++k) {
            const n = k % 100 === 0 ? 10 : k % 20 === 0 ? 9 : 6 + azar(3);
            const valores = Array.from({length: n}, () => azar(2) === 0 ? pocos[azar(pocos.length)] : 1 + azar(200));
            casos.push({valores, workers: [2, 3, 4, 8][k % 4], leavesFirst: [0, 0, 5, 50][azar(4)]});
        }
        await comparaConElCli(casos);
        assert.deepEqual(errores, []);
    });

    test('una búsqueda nueva acaba con todos los trabajadores de la que corre', async () => {
        const q = await comun.abre(navegador, errores, `${p.url().split('?')[0]}?trabajadores=6`);
        const cuantos = () => q.workers().length;
        await comun.calcula(q, [1, 2, 3]);
        await new Promise(r => setTimeout(r, 1000));  // the ways' counter starts after the result
        const antes = cuantos();  // the searches' six, and any other the page has started
        assert.ok(antes >= 6, `${antes} trabajadores`);
        await comun.escribe(q, [200, 198, 199, 197, 196, 200, 198, 199, 197, 196]);
        await q.click('[data-nombre="BitBtn1"]');
        await comun.escribe(q, [1, 2, 3]);
        await q.click('[data-nombre="BitBtn1"]');
        await comun.esperaLaBusqueda(q);
        assert.equal(await comun.texto(q, 'Label29'), '9');
        // Six new ones in place of the first search's six, not beside them.
        for (let k = 0; k < 100 && cuantos() !== antes; ++k) await new Promise(r => setTimeout(r, 100));
        assert.equal(cuantos(), antes);
        await q.close();
    });
});
