// The README's picture of the web edition, from the real page in Debian's Chromium: 25 50 75
// 100 3 6 calculated, the cell of 952 selected, the page's window saved as a PNG.
//   node captura.mjs pagina.html salida.png   (QUOREL_PUPPETEER and QUOREL_CHROMIUM set)
import path from 'node:path';
import {pathToFileURL} from 'node:url';

const [pagina, salida] = process.argv.slice(2);
if (!salida) {
    console.error('uso: node captura.mjs pagina.html salida.png');
    process.exit(2);
}
const puppeteer = (await import(pathToFileURL(
    path.join(process.env.QUOREL_PUPPETEER, 'lib/esm/puppeteer/puppeteer-core.js')))).default;
const navegador = await puppeteer.launch({
    executablePath: process.env.QUOREL_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
});
const p = await navegador.newPage();
await p.setViewport({width: 720, height: 560, deviceScaleFactor: 1});
await p.goto(pathToFileURL(path.resolve(pagina)).href);
await p.waitForFunction(() => document.body.dataset.lista === 'si');
const numeros = [25, 50, 75, 100, 3, 6];
for (let k = 0; k < numeros.length; ++k) {
    await p.click(`[data-nombre="SpinEdit${k + 1}"] input`, {clickCount: 3});
    await p.keyboard.type(String(numeros[k]));
}
await p.click('[data-nombre="BitBtn1"]');
await p.waitForFunction(() => document.body.dataset.calculos === '1');
const rejilla = await (await p.$('[data-nombre="StringGrid1"]')).boundingBox();
await p.mouse.click(rejilla.x + 2 + 2 * 8 + 3, rejilla.y + 2 + 20 * 8 + 3);  // the cell of 952
await (await p.$('#formulario')).screenshot({path: salida});
await navegador.close();
