// The analysis' calls as the page makes them: numbers in, one JSON answer
// out, decoded whole; typed text handed over as its bytes.
"use strict";

// The module's code stands in the page as base64: handed over as bytes, the
// loader fetches nothing, and compiles them at once (see CMakeLists.txt).
// As their buffer, which the loader views where it copies an array.
function wasmBinary() {
  const code = byId("ketrim-wasm").textContent;
  if (Uint8Array.fromBase64) return Uint8Array.fromBase64(code).buffer;
  const text = atob(code);
  const bytes = new Uint8Array(text.length);
  for (let at = 0; at < text.length; ++at) bytes[at] = text.charCodeAt(at);
  return bytes.buffer;
}

function moduleCalls(ketrim) {
  const decoder = new TextDecoder();
  const call = (name, types, ...args) => {
    const at = ketrim.ccall(name, "number", types, args);
    return JSON.parse(decoder.decode(ketrim.HEAPU8.subarray(at, at + ketrim._ketrim_answer_size())));
  };

  // Typed text crosses whole, as bytes and their count: a NUL in it is part
  // of what was typed, for the analysis to refuse, not the end of it.
  // The bytes are put in the module's heap, not on its small stack: a party
  // pasted whole may be large.
  const encoder = new TextEncoder();
  const callWithText = (name, types, text, ...rest) => {
    const bytes = encoder.encode(text);
    const at = ketrim._malloc(Math.max(bytes.length, 1));
    try {
      ketrim.HEAPU8.set(bytes, at);
      return call(name, ["number", "number", ...types], at, bytes.length, ...rest);
    } finally {
      ketrim._free(at);
    }
  };
  return { call, callWithText };
}
