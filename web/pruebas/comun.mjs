// What the page's browser tests share: Debian's Chromium driven by puppeteer-core, the page
// opened and used as a user uses it, the form description straight from the module, and what
// quorel-cli finds for the same numbers.
//   QUOREL_PAGINA, QUOREL_MODULO, QUOREL_CLI, QUOREL_CHROMIUM, QUOREL_PUPPETEER: set by CTest.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import {pathToFileURL} from 'node:url';

import {lanza as lanzaChromium} from '../chromium.mjs';
export {sirve} from '../chromium.mjs';

export const entorno = name => {
    if (!process.env[name]) throw new Error(`falta ${name}`);
    return process.env[name];
};
export const pagina = entorno('QUOREL_PAGINA');

// The module the page carries, instantiated here: its exports, and a text it left.
export async function modulo() {
    const {instance} = await WebAssembly.instantiate(fs.readFileSync(entorno('QUOREL_MODULO')), {});
    const ex = instance.exports;
    if (ex._initialize) ex._initialize();
    return {ex, texto: n => new TextDecoder().decode(new Uint8Array(ex.memory.buffer, ex.quorel_texto(), n))};
}

// The form description, as the module exports it.
export const descripcion = await (async () => {
    const {ex, texto} = await modulo();
    return JSON.parse(texto(ex.quorel_formulario()));
})();
export const porNombre = Object.fromEntries(descripcion.controls.map(c => [c.name, c]));

// What quorel-cli finds for the same numbers: every reached number and its way.
export const delCli = numeros => JSON.parse(execFileSync(entorno('QUOREL_CLI'), ['--json', ...numeros.map(String)],
    {env: {...process.env, LC_ALL: 'C.UTF-8'}}));

// The lines of every reached number's way, by number, as quorel-cli lists them.
export const formasDelCli = numeros => Object.fromEntries(delCli(numeros).numbers.map(e => [e.n, e.lines]));

// The browser CTest names.
export const lanza = (opciones = {}) => lanzaChromium({executablePath: entorno('QUOREL_CHROMIUM'), ...opciones});

export const escritorio = {width: 720, height: 560, deviceScaleFactor: 1};

// Opens the page (from disk unless another address is given) and waits until it is ready;
// errores collects what the page throws.
export async function abre(navegador, errores, url = pathToFileURL(pagina).href, vista = escritorio) {
    const p = await navegador.newPage();
    p.on('pageerror', e => errores.push(e.message));
    await p.setViewport(vista);
    await p.goto(url);
    await p.waitForFunction(() => document.body.dataset.lista === 'si', {timeout: 20000});
    return p;
}

export const campo = k => `[data-nombre="SpinEdit${k + 1}"] input`;

// Types the numbers into the ten fields (the rest 0) over what they held.
export async function escribe(p, textos) {
    for (let k = 0; k < 10; ++k) {
        await p.click(campo(k), {clickCount: 3});
        await p.keyboard.press('Backspace');
        await p.keyboard.type(String(k < textos.length ? textos[k] : 0));
    }
}

export const esperaLaBusqueda = p =>
    p.waitForFunction(() => document.body.dataset.buscando === '0', {timeout: 120000});

// Types the numbers, then presses CALCULAR and waits until the search has answered.
export async function calcula(p, textos) {
    await escribe(p, textos);
    await p.click('[data-nombre="BitBtn1"]');
    await esperaLaBusqueda(p);
}

// The numbers whose cells show the red square, read from the grid's pixels: red in the middle
// of the cell, or, in the selected cell, the highlight's text colour on the highlight.
export const marcados = p => p.$eval('[data-nombre="StringGrid1"]', lienzo => {
    const escala = lienzo.width / 412;
    const datos = lienzo.getContext('2d').getImageData(0, 0, lienzo.width, lienzo.height).data;
    const color = (x, y) => {
        const i = 4 * (Math.floor(y * escala) * lienzo.width + Math.floor(x * escala));
        return (datos[i] << 16) | (datos[i + 1] << 8) | datos[i + 2];
    };
    const hay = [];
    for (let n = 1; n <= 2000; ++n) {
        const x = 2 + ((n - 1) % 50 + 1) * 8, y = 2 + (Math.floor((n - 1) / 50) + 1) * 8;
        const medio = color(x + 3.5, y + 3.5), borde = color(x + 0.5, y + 0.5);
        if (medio === 0xff0000 || (medio === 0xffffff && borde === 0x308cc6)) hay.push(n);
    }
    return hay;
});

// The number whose cell is selected: the one drawn on the highlight's colour.
export const seleccionada = p => p.$eval('[data-nombre="StringGrid1"]', lienzo => {
    const escala = lienzo.width / 412;
    const datos = lienzo.getContext('2d').getImageData(0, 0, lienzo.width, lienzo.height).data;
    const hay = [];
    for (let n = 1; n <= 2000; ++n) {
        const x = 2 + ((n - 1) % 50 + 1) * 8 + 0.5, y = 2 + (Math.floor((n - 1) / 50) + 1) * 8 + 0.5;
        const i = 4 * (Math.floor(y * escala) * lienzo.width + Math.floor(x * escala));
        if (((datos[i] << 16) | (datos[i + 1] << 8) | datos[i + 2]) === 0x308cc6) hay.push(n);
    }
    return hay;
});

// What quorel-cli's --target says of the numbers nearest to an unreached one, as the page lists
// them under the way box.
export const cercanosDelCli = (numeros, n) => {
    const [objetivo] = JSON.parse(execFileSync(entorno('QUOREL_CLI'), ['--json', '--target', String(n), ...numeros.map(String)],
        {env: {...process.env, LC_ALL: 'C.UTF-8'}})).targets;
    return objetivo.nearest.map(c => `Más cercano por ${c.n < n ? 'debajo' : 'encima'}: ${c.n} (a ${c.distance})\n` +
                                      c.lines.join('\n')).join('\n');
};

export const texto = (p, nombre) => p.$eval(`[data-nombre="${nombre}"]`, e => e.value ?? e.textContent);
export const memo = async p => (await texto(p, 'Memo2')).split('\n');

// Clicks the cell of n and returns the way box's lines.
export async function eligeCelda(p, n) {
    const caja = await (await p.$('[data-nombre="StringGrid1"]')).boundingBox();
    const c = (n - 1) % 50 + 1, f = Math.floor((n - 1) / 50) + 1;
    await p.mouse.click(caja.x + (2 + c * 8 + 3) * caja.width / 412, caja.y + (2 + f * 8 + 3) * caja.height / 332);
    return memo(p);
}

export const sinSolucion = n => [`No existe solución para el ${n}.`];

// A control by its accessible name, clicked, or tapped on a phone (scrolled into view first,
// as a finger would).
export async function pulsa(p, nombre) {
    const elemento = await p.waitForSelector(`::-p-aria(${nombre})`, {visible: true});
    if (p.viewport().hasTouch) {
        await elemento.scrollIntoView();
        const caja = await elemento.boundingBox();
        await p.touchscreen.tap(caja.x + caja.width / 2, caja.y + caja.height / 2);
    } else {
        await elemento.click();
    }
}
