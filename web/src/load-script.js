// Loads a script that defines one function on the window (an emscripten loader) and gives that
// function. Where the page already has it (the single file inlines the programs), no script is
// fetched. `missing` and `failed` are the German messages for a script that loads but lacks the
// function, and for one that does not load.
export function loadScriptFunction(address, name, { missing, failed }) {
  if (typeof window[name] === 'function') return Promise.resolve(window[name]);
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = address;
    script.onload = () => {
      if (typeof window[name] === 'function') resolve(window[name]);
      else reject(new Error(missing));
    };
    script.onerror = () => reject(new Error(failed));
    document.head.append(script);
  });
}
