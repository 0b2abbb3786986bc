// The README's pictures of the web edition, from the real page in Debian's Chromium, each with
// 25 50 75 100 3 6 calculated and the number 952 selected:
//   escritorio   the page on a desktop (quorel.html), clicked as with a mouse: the form alone
//   movil        the page on a phone, 390 x 844 (quorel.html), tapped, 952 found through the
//                number box: the screen
//   aplicacion   the installed app (the build's sitio/ folder, served on 127.0.0.1) in
//                Chromium's app mode, in a window of the X server in DISPLAY, with the title
//                bar openbox draws: the window, saved by xwd and netpbm
//   ronda        a practice round on the phone (quorel.html#ronda/12345/2), an answer typed
//   ronda-fin    the same round after "Ya": the points, the best possible and its way
//   reto         a challenge link on the phone (#reto/25,50,75,100,3,6/952/40), a way typed
//   formas       the page on a desktop with 952 selected: its distinct ways listed and a
//                player's way checked (the page beside the form)
//   node captura.mjs MODO quorel.html|sitio salida.png
//   (QUOREL_PUPPETEER set; for aplicacion, an X server with nothing on it: xvfb-run)
import {execFileSync, spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {pathToFileURL} from 'node:url';

import {lanza, sirve} from './chromium.mjs';

const [modo, origen, salida] = process.argv.slice(2);
const modos = ['escritorio', 'movil', 'aplicacion', 'ronda', 'ronda-fin', 'reto', 'formas'];
if (!modos.includes(modo) || !salida) {
    console.error(`uso: node captura.mjs ${modos.join('|')} quorel.html|sitio salida.png`);
    process.exit(2);
}
const numeros = [25, 50, 75, 100, 3, 6];
const lista = p => p.waitForFunction(() => document.body.dataset.lista === 'si');
const calculado = p => p.waitForFunction(() => document.body.dataset.calculos === '1');

async function escritorio() {
    const navegador = await lanza();
    const p = await navegador.newPage();
    await p.setViewport({width: 720, height: 560, deviceScaleFactor: 1});
    await p.goto(pathToFileURL(path.resolve(origen)).href);
    await lista(p);
    for (let k = 0; k < numeros.length; ++k) {
        await p.click(`[data-nombre="SpinEdit${k + 1}"] input`, {clickCount: 3});
        await p.keyboard.type(String(numeros[k]));
    }
    await p.click('[data-nombre="BitBtn1"]');
    await calculado(p);
    const rejilla = await (await p.$('[data-nombre="StringGrid1"]')).boundingBox();
    await p.mouse.click(rejilla.x + 2 + 2 * 8 + 3, rejilla.y + 2 + 20 * 8 + 3);  // the cell of 952
    await (await p.$('#formulario')).screenshot({path: salida});
    await navegador.close();
}

async function movil() {
    const navegador = await lanza();
    const p = await navegador.newPage();
    await p.setViewport({width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
    await p.goto(pathToFileURL(path.resolve(origen)).href);
    await lista(p);
    for (let k = 0; k < numeros.length; ++k) {
        await p.tap(`[data-nombre="SpinEdit${k + 1}"] input`);
        await p.keyboard.press('Backspace');
        await p.keyboard.type(String(numeros[k]));
    }
    await p.tap('[data-nombre="BitBtn1"]');
    await calculado(p);
    await p.tap('#buscar');
    await p.keyboard.type('952');
    // As the phone shows it once the box has brought itself into view: the box at the top,
    // the grid, the way.
    await p.evaluate(() => window.scrollTo(0, document.getElementById('buscador').offsetTop - 10));
    await p.screenshot({path: salida});
    await navegador.close();
}

// The X window Chromium shows the app in, framed by the window manager: its frame is the
// root window's child.
function marcoDe(ventana) {
    for (;;) {
        const arbol = execFileSync('xwininfo', ['-tree', '-id', ventana]).toString();
        const [, padre, esLaRaiz] = arbol.match(/Parent window id: (0x[0-9a-f]+)( \(the root window\))?/);
        if (esLaRaiz) return ventana;
        ventana = padre;
    }
}

async function aplicacion() {
    const gestor = spawn('openbox', {stdio: 'ignore'});
    const sitio = await sirve(path.resolve(origen));
    // A profile that offers no translation of a Spanish page, with no bar saying that the
    // browser is driven: the window as a user who installed the app sees it.
    const perfil = fs.mkdtempSync(path.join(os.tmpdir(), 'quorel-app-'));
    fs.mkdirSync(path.join(perfil, 'Default'));
    fs.writeFileSync(path.join(perfil, 'Default', 'Preferences'),
                     JSON.stringify({translate: {enabled: false}, intl: {accept_languages: 'es'}}));
    const navegador = await lanza({
        headless: false, defaultViewport: null, userDataDir: perfil, ignoreDefaultArgs: ['--enable-automation'],
        env: {...process.env, LANGUAGE: 'es'},
        args: [`--app=${sitio.url}`, '--window-size=970,529', '--window-position=0,0', '--test-type', '--lang=es'],
    });
    try {
        let p;
        while (!(p = (await navegador.pages()).find(q => q.url().startsWith(sitio.url))))
            await new Promise(listo => setTimeout(listo, 100));
        await lista(p);
        await p.waitForFunction(async () => (await navigator.serviceWorker.ready).active !== null);
        for (let k = 0; k < numeros.length; ++k) {
            await p.click(`[data-nombre="SpinEdit${k + 1}"] input`, {clickCount: 3});
            await p.keyboard.type(String(numeros[k]));
        }
        await p.click('[data-nombre="BitBtn1"]');
        await calculado(p);
        await p.click('#buscar');
        await p.keyboard.type('952');
        await new Promise(listo => setTimeout(listo, 500));  // the window's last paint
        const [ventana] = execFileSync('xdotool', ['search', '--name', '^Quorel']).toString().trim().split('\n');
        const grande = {maxBuffer: 1 << 26};
        const xwd = execFileSync('xwd', ['-silent', '-id', marcoDe(ventana)], grande);
        const pnm = execFileSync('xwdtopnm', {input: xwd, stdio: ['pipe', 'pipe', 'ignore'], ...grande});
        fs.writeFileSync(salida, execFileSync('pnmtopng', {input: pnm, ...grande}));
    } finally {
        await navegador.close();
        await sitio.cierra();
        gestor.kill();
        fs.rmSync(perfil, {recursive: true, force: true});
    }
}

// The page on a phone at that address, ready.
async function enElTelefono(navegador, fragmento) {
    const p = await navegador.newPage();
    await p.setViewport({width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
    await p.goto(pathToFileURL(path.resolve(origen)).href + fragmento);
    await lista(p);
    return p;
}

async function ronda(terminada) {
    const navegador = await lanza();
    const p = await enElTelefono(navegador, '#ronda/12345/2');
    await p.tap('#solucion');
    await p.keyboard.type('50 * 25 = 1250\n1250 / 3');
    if (terminada) {
        await p.tap('#ya');
        await p.waitForFunction(() => document.body.dataset.ronda === 'terminada');
    }
    await p.evaluate(() => { document.activeElement.blur(); window.scrollTo(0, 0); });
    await p.screenshot({path: salida});
    await navegador.close();
}

async function reto() {
    const navegador = await lanza();
    const p = await enElTelefono(navegador, '#reto/25,50,75,100,3,6/952/40');
    await p.tap('#solucion');
    await p.keyboard.type('75 * 3 = 225\n100 + 6 = 106\n225 * 106');
    await p.evaluate(() => { document.activeElement.blur(); window.scrollTo(0, 0); });
    await p.screenshot({path: salida});
    await navegador.close();
}

async function formas() {
    const navegador = await lanza();
    const p = await navegador.newPage();
    await p.setViewport({width: 1000, height: 640, deviceScaleFactor: 1});
    await p.goto(pathToFileURL(path.resolve(origen)).href + '#25,50,75,100,3,6/952');
    await lista(p);
    await calculado(p);
    await p.waitForSelector('#verlas', {visible: true});
    await p.click('#verlas');
    await p.waitForFunction(() => document.querySelectorAll('#formas-lista li').length === 2);
    await p.click('#solucion');
    await p.keyboard.type('(75*3*(100+6)-50)/25');
    await p.click('#comprobar');
    await p.waitForFunction(() => document.getElementById('comprobacion').textContent.startsWith('Correcto'));
    await p.click('#solucion');
    await p.screenshot({path: salida});
    await navegador.close();
}

await {escritorio, movil, aplicacion, ronda: () => ronda(false), 'ronda-fin': () => ronda(true), reto, formas}[modo]();
