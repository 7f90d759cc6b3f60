// Large answers drawn in pieces: a phone's processor takes many times a
// desktop's to lay out thousands of rows, and the page stays answering
// between pieces. While a part is drawn it is marked busy and says so.
"use strict";

// Work of one piece before the page gets its turn, well inside a frame.
const kPieceMilliseconds = 16;

// What resumes after yieldToPage is run ahead of drawing the page: pieces so
// resumed one after another are laid out together in one long task. At most
// this long apart the page is let draw what the pieces made.
const kDrawnMilliseconds = 48;

const yieldToPage = () =>
  globalThis.scheduler?.yield ? globalThis.scheduler.yield() : new Promise((resumed) => setTimeout(resumed));
const yieldToDrawing = () => new Promise((resumed) => setTimeout(resumed));

// A drawing the player asked for, and one of a view not on show, made
// ready beforehand: that one is begun and goes on only while none the
// player asked for is under way, so that it never takes a phone's time from
// them. A view that comes on show passes its pace to askFor.
const kAsked = Object.freeze({ behind: false });
const kBehind = Object.freeze({ behind: true });

// The pace of each drawing under way, and who waits for those the player
// asked for to end.
const drawingsUnderWay = [];
const whenDrawn = [];
const askedUnderWay = () => drawingsUnderWay.some((pace) => !pace.behind);
const resumeWaiting = () => {
  for (const resume of whenDrawn.splice(0)) resume();
};

// Until no drawing the player asked for is under way, or `pace` is asked for.
async function askedDrawingsDone(pace = kBehind) {
  while (pace.behind && askedUnderWay()) await new Promise((resume) => whenDrawn.push(resume));
}

// A drawing made behind, its view now on show: it goes on at once, even if
// it waits for another's end, and is waited for as any the player asked for.
function askFor(pace) {
  if (!pace.behind) return;
  pace.behind = false;
  resumeWaiting();
}

// Runs the steps of `work` (an iterable) from the page's next turn on, so
// that what asked for it is on screen first, yielding to the page whenever a
// piece's time is spent; stops early once `current()` is false. True when
// every step ran.
async function inPieces(work, current = () => true, pace = kAsked) {
  const turn = async (drawing) => {
    await (drawing ? yieldToDrawing() : yieldToPage());
    await askedDrawingsDone(pace);
  };
  await turn(false);
  if (!current()) return false;
  let since = performance.now();
  let drawn = since;
  const steps = work[Symbol.iterator]();
  while (!steps.next().done) {
    if (performance.now() - since > kPieceMilliseconds) {
      const drawing = performance.now() - drawn > kDrawnMilliseconds;
      await turn(drawing);
      if (!current()) return false;
      since = performance.now();
      if (drawing) drawn = since;
    }
  }
  return current();
}

// `part` marked busy, with `sign` (a sentence) shown in `signHolder` while
// `drawing` (a promise) runs.
async function whileDrawing(part, signHolder, sign, drawing, pace = kAsked) {
  drawingsUnderWay.push(pace);
  part.setAttribute("aria-busy", "true");
  const shown = element("span", sign, "drawing");
  signHolder.append(shown);
  try {
    return await drawing;
  } finally {
    shown.remove();
    part.removeAttribute("aria-busy");
    drawingsUnderWay.splice(drawingsUnderWay.indexOf(pace), 1);
    if (!askedUnderWay()) resumeWaiting();
  }
}

// Once no drawing is under way and the page is idle: work that can wait
// does not take a phone's time from what the player asked for. A tab in
// the background is never idle until it is shown: at the latest a second
// on, as its timers run there.
async function idleAndDrawn() {
  for (;;) {
    await askedDrawingsDone();
    await new Promise((resumed) => (window.requestIdleCallback ? requestIdleCallback(resumed, { timeout: 1000 }) : setTimeout(resumed)));
    if (!askedUnderWay()) return;
  }
}
