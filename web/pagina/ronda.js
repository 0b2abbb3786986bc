// The practice round and the challenge, beside the form: the six tiles of the televised numbers
// round (or a challenge's numbers) go into the fields, the target is shown large, and what
// would give the answer away (the grid, the count, the time, the way box and what the page
// adds under it) stays covered until the round ends, when the clock reaches 0 or the player
// says "Ya". The player's answer is what "Tu solución" holds: a number alone, or a way, which
// the checker reads. Then the round is calculated as CALCULAR would, the best possible answer
// is given with its way, and the points go into the visit's score (kept nowhere else).
//
// Addresses: #ronda/S deals the round seed S deals (as quorel-cli --draw --seed S; #ronda/S/K
// with K large tiles, as --large K), #reto/25,50,75,100,3,6/952 (and /40 for a clock of 40 s)
// is a challenge.
//
// Words: a round is either kind (a practice round or a challenge); it is on from its start to
// its end; covered is what it hides while on.

// The page's address reader hands these two kinds of address here.
addressKind('ronda', (rest, page) => page.game.follow(`ronda/${rest}`));
addressKind('reto', (rest, page) => page.game.follow(`reto/${rest}`));

const MAX_SEED = 4294967295;
const TOP_CLOCK = 600;   // seconds a challenge's clock may give
const WARN_AT = 10;      // seconds left when the clock is read aloud

// Points for an answer at that distance from the target, as the show gives them.
const pointsFor = distance => (distance === 0 ? 10 : distance <= 5 ? 7 : distance <= 10 ? 5 : 0);

// A round's address (decoded, without its #) read: {kind: 'ronda', seed, large} or {kind:
// 'reto', numbers, target, clock}, {error} when it is one of these and cannot be opened, null
// when it is neither.
function roundAddress(fragment, limits) {
    const [kind, ...parts] = fragment.split('/');
    const whole = text => (/^[0-9]{1,10}$/.test(text) ? Number(text) : null);
    if (kind === 'ronda') {
        const seed = whole(parts[0] ?? ''), large = parts.length > 1 ? whole(parts[1]) : null;
        if (seed === null || seed > MAX_SEED)
            return {error: `Esta ronda no se puede abrir: su semilla ha de ser un número de 0 a ${MAX_SEED}.`};
        if (parts.length > 2 || (parts.length > 1 && (large === null || large > 4)))
            return {error: 'Esta ronda no se puede abrir: tras la semilla solo puede ir cuántos grandes, de 0 a 4.'};
        return {kind, seed, large};
    }
    if (kind !== 'reto') return null;
    const why = text => ({error: `Este reto no se puede abrir: ${text}.`});
    if (parts.length < 2 || parts.length > 3) return why('ha de llevar los números, el objetivo y, si acaso, los segundos');
    const words = parts[0].split(/[\s,;+]+/).filter(w => w !== '');
    const values = words.map(whole);
    if (values.some(v => v === null || v > limits.maxValue))
        return why(`los números han de ser de 0 a ${limits.maxValue}, separados por comas`);
    const numbers = values.filter(v => v > 0);
    if (numbers.length < 3 || words.length > limits.fields)
        return why(`hacen falta de 3 a ${limits.fields} números mayores que 0`);
    const target = whole(parts[1]);
    if (target === null || target < 1 || target > limits.top) return why(`el objetivo ha de ser un número de 1 a ${limits.top}`);
    const clock = parts.length > 2 ? whole(parts[2]) : null;
    if (parts.length > 2 && (clock === null || clock < 1 || clock > TOP_CLOCK))
        return why(`el reloj ha de ser de 1 a ${TOP_CLOCK} segundos`);
    return {kind, numbers, target, clock};
}

// What the player's answer reached: {reached, message} (reached null when it counts for
// nothing; message empty for a number alone that counts). A number alone is looked up in the
// calculation on screen; a way goes to the checker, check(way, target).
async function judgeAnswer(page, check, text, target) {
    const trimmed = text.trim();
    if (trimmed === '') return {reached: null, message: 'Sin respuesta.'};
    if (/^[0-9]{1,9}$/.test(trimmed)) {
        const n = Number(trimmed);
        const cell = page.module.cellOf(n);
        if (!cell || !page.module.marked(cell))
            return {reached: null, message: `El ${n} no sale con estos números.`};
        return {reached: n, message: ''};
    }
    const checked = await check(trimmed, target);
    if (!checked) return {reached: null, message: 'No se pudo comprobar la respuesta.'};
    return {reached: checked.line === null ? checked.reached : null, message: checked.message};
}

// The best answer the calculation on screen gives for the target, with its way.
function bestAnswerText(module, target) {
    if (module.marked(module.cellOf(target))) return `Lo mejor posible: exacto\n${module.way(target)}`;
    const {below, above} = module.nearest(target);
    const best = [below, above].filter(n => n > 0)
        .sort((a, b) => Math.abs(a - target) - Math.abs(b - target))[0];
    return `Lo mejor posible: ${best} (a ${Math.abs(best - target)})\n${module.way(best)}`;
}

// A judged answer scored: its points added to score, and the line that says what it got.
function scoreAnswer(score, {reached, message}, target) {
    const distance = reached === null ? null : Math.abs(reached - target);
    const points = distance === null ? 0 : pointsFor(distance);
    score.rounds += 1;
    score.points += points;
    const yours = message || (distance === 0 ? `Exacto: ${reached}.` : `Tu resultado: ${reached}, a ${distance} del ${target}.`);
    return `${yours} ${points === 1 ? '1 punto' : `${points} puntos`}.`;
}

// The link of a challenge of these numbers (those above 0) and this number, with that clock.
function challengeAddress(values, target, clock) {
    const used = values.filter(v => v > 0);
    return `#reto/${used.join(',')}/${target}` + (clock === null ? '' : `/${clock}`);
}

// The page's elements the game shows and reads.
function gameElements() {
    const $ = id => document.getElementById(id);
    return {
        start: $('ronda'), large: $('grandes'), clockChoice: $('reloj'), board: $('partida'),
        heading: $('reto'), target: $('objetivo'), clock: $('cuenta'), end: $('ya'),
        answer: $('solucion'), result: $('resultado'), score: $('puntuacion'), near: $('cercanos'),
    };
}

// The game beside the form. hooks: open(values, selected) shows a puzzle as a link does (the
// fields, then its calculation with that number selected), announce(text), say(text), top
// (the grid's last number), selected() (the number selected on screen, null for none),
// check(way, target) (a promise of the checker's answer, undefined when cancelled). The
// page calls shown() after every result it shows, and asks mayLeave() before anything that
// would end a round (CALCULAR, a link, the history).
function startGame(page, hooks) {
    return new Game(page, hooks);
}

class Game {
    #page;
    #hooks;
    #els = gameElements();
    #score = {rounds: 0, points: 0};
    #round = null;    // the round on, or ending: {numbers, target, clock, started, warned, ending, address, given}
    #ticker = null;
    #limits;

    constructor(page, hooks) {
        this.#page = page;
        this.#hooks = hooks;
        this.#limits = {fields: page.fields.length, maxValue: page.fields[0].maxValue, top: hooks.top};
        // A tab in the background gets its timers late, or not at all: the clock is the time
        // since the start, read again as soon as the tab is seen.
        document.addEventListener('visibilitychange', () => this.#tick());
        this.#els.start.addEventListener('click', () => this.#startPractice());
        this.#els.end.addEventListener('click', () => this.#finish());
    }

    #tick() {
        const round = this.#round;
        if (!round || round.ending || round.clock === null) return;
        const left = Math.max(0, Math.ceil(round.clock - (performance.now() - round.started) / 1000));
        this.#els.clock.textContent = `${left} s`;
        if (left <= WARN_AT && !round.warned) {
            round.warned = true;
            this.#hooks.announce(`Quedan ${WARN_AT} segundos.`);
        }
        if (left === 0) this.#finish();
    }

    #cover(on) {
        document.body.classList.toggle('tapado', on);
        this.#els.board.hidden = !on && !this.#els.result.textContent;
    }

    // A new round of these numbers and target on the fields, with what it hides covered.
    #begin(numbers, target, clock, heading) {
        const els = this.#els;
        clearInterval(this.#ticker);
        this.#round = {numbers, target, clock, started: performance.now(), warned: false, ending: false,
                       address: location.hash};
        this.#page.fields.forEach((f, k) => f.setValue(numbers[k] ?? 0));
        this.#page.controls.Memo2.setText('');
        els.near.textContent = '';
        els.result.textContent = '';
        els.answer.value = '';
        els.heading.textContent = heading;
        els.target.textContent = String(target);
        els.clock.textContent = clock === null ? 'sin reloj' : `${clock} s`;
        els.end.textContent = heading.startsWith('Reto') ? 'Ver la solución' : 'Ya';
        els.end.hidden = false;
        this.#cover(true);
        document.body.dataset.ronda = 'en-juego';
        this.#hooks.announce(`${heading}. Números: ${numbers.join(' ')}. ` +
                             (clock === null ? 'Sin reloj.' : `Tiene ${clock} segundos.`));
        if (clock !== null) this.#ticker = setInterval(() => this.#tick(), 200);
        els.answer.focus({preventScroll: true});
    }

    #fromDraw(seed, large, clock) {
        const {numbers, target} = this.#page.module.draw(seed, large);
        this.#begin(numbers, target, clock, `Ronda de práctica: consigue el ${target}`);
    }

    #chosenClock() {
        const {value} = this.#els.clockChoice;
        return value === 'sin' ? null : Number(value);
    }

    #startPractice() {
        if (!this.mayLeave()) return;
        const seed = crypto.getRandomValues(new Uint32Array(1))[0];
        const large = this.#els.large.value === 'azar' ? null : Number(this.#els.large.value);
        // The round's address deals it again, as the companion does with the same seed.
        history.pushState(null, '', `#ronda/${seed}` + (large === null ? '' : `/${large}`));
        this.#fromDraw(seed, large, this.#chosenClock());
    }

    // The end: the round's numbers back in the fields (whatever was typed over them), and its
    // calculation, whose result is judged in shown().
    #finish() {
        const round = this.#round;
        if (!round || round.ending) return;
        clearInterval(this.#ticker);
        round.ending = true;
        round.given = this.#els.answer.value;
        this.#els.end.hidden = true;
        this.#hooks.open(round.numbers, round.target);
    }

    async shown() {
        const round = this.#round;
        if (!round || round.ending !== true) return;
        round.ending = 'judged';
        const {target} = round;
        const judged = await judgeAnswer(this.#page, this.#hooks.check, round.given, target);
        const els = this.#els;
        els.result.textContent = `${scoreAnswer(this.#score, judged, target)}\n${bestAnswerText(this.#page.module, target)}`;
        els.score.textContent = `Rondas: ${this.#score.rounds}. Puntos: ${this.#score.points}.`;
        this.#round = null;
        document.body.dataset.ronda = 'terminada';
        this.#cover(false);
        this.#hooks.announce(`${els.result.textContent}\n${els.score.textContent}`);
    }

    // Asks before a round on is left; a round left is not scored.
    mayLeave() {
        if (!this.#round || this.#round.ending) return true;
        if (!confirm('¿Abandonar la ronda?')) return false;
        clearInterval(this.#ticker);
        this.#round = null;
        document.body.dataset.ronda = 'abandonada';
        this.#els.result.textContent = '';
        this.#cover(false);
        return true;
    }

    // Whether what would give the answer away is covered now.
    covers() {
        return this.#round !== null;
    }

    // A round's address (decoded, without its #), opened, or said why not: true when it was one.
    follow(fragment) {
        const asked = roundAddress(fragment, this.#limits);
        if (!asked) return false;
        if (asked.error) this.#hooks.say(asked.error);
        else if (asked.kind === 'ronda') this.#fromDraw(asked.seed, asked.large, this.#chosenClock());
        else this.#begin(asked.numbers, asked.target, asked.clock, `Reto: consigue el ${asked.target} con estos números`);
        return true;
    }

    // Where the address goes back to when a round on is not left.
    address() {
        return this.#round?.address;
    }

    // The number selected on screen, null for none.
    selected() {
        return this.#hooks.selected();
    }

    // A challenge of these numbers and this number, with the chosen clock.
    challengeLink(values, target) {
        return challengeAddress(values, target, this.#chosenClock());
    }
}

// "Compartir" beside the number box: the plain link (the address) or a challenge of the
// numbers on screen and the selected number, through the system's share sheet where the
// browser has one, else copied to the clipboard; where neither works, shown to copy by hand.
function shareButton(page, game, say) {
    const $ = id => document.getElementById(id);
    const menu = $('compartir-menu');
    $('compartir').addEventListener('click', () => {
        menu.hidden = !menu.hidden;
        $('compartir').setAttribute('aria-expanded', String(!menu.hidden));
    });
    const base = () => location.href.replace(/#.*$/, '');
    const share = async link => {
        menu.hidden = true;
        $('compartir').setAttribute('aria-expanded', 'false');
        if (navigator.share) {
            try {
                await navigator.share({title: document.title, url: link});
                return;
            } catch (e) {
                if (e.name === 'AbortError') return;
            }
        }
        try {
            await navigator.clipboard.writeText(link);
            say('Enlace copiado');
        } catch {
            say(`Copie el enlace: ${link}`);
        }
    };
    $('compartir-enlace').addEventListener('click', () => share(location.href));
    $('compartir-reto').addEventListener('click', () => {
        const values = page.fields.map(f => f.checked());
        const target = game.selected();
        if (values.filter(v => v > 0).length < 3 || !target) {
            say('Para un reto hacen falta al menos tres números y un número elegido en la rejilla.');
            return;
        }
        share(base() + game.challengeLink(values, target));
    });
}
