// The pages of the site that the single file numdemo.html holds as well, as views of its one
// document: each page's body becomes a container that is shown while the address names it
// (numdemo.html#zahl, numdemo.html#zahl?v=0.1), the programs' page is the view "" (the start
// page and every program's address), and a small router in the head switches between them.
//
// A page takes part when its entry in build-site's list has `view` (its name in the address)
// and, for its WebAssembly, `inline`: the build's single-file variants of its assets, added to
// the file once however many views share them. Its script finds the router as
// window.numdemoViews ({ active }) and reads its own address after "<view>?".

// Runs in the head, before any page script: knows the views, shows the one the address names
// and hides the others (and their styles), on load and whenever the address changes.
const router = (names) => `(() => {
  const names = ${JSON.stringify(names)};
  const views = (window.numdemoViews = { active: '' });
  const pick = () => {
    const name = location.hash.slice(1).split('?')[0];
    views.active = names.includes(name) ? name : '';
  };
  const show = () => {
    pick();
    for (const node of document.querySelectorAll('[data-numdemo-view]')) {
      node.hidden = node.dataset.numdemoView !== views.active;
    }
    for (const style of document.querySelectorAll('style[data-numdemo-views]')) {
      style.media = style.dataset.numdemoViews.split(' ').includes(views.active) ? 'all' : 'not all';
    }
  };
  pick();
  window.addEventListener('hashchange', show);
  document.addEventListener('DOMContentLoaded', show);
})();`;

const bodyPattern = /<body([^>]*)>([\s\S]*)<\/body>/;

// The programs' page as the view "", and every page with a `view` after it. `parts` gives, for
// a page, its template, its bundled script and its minified style; `inlineScript` wraps code in
// a <script> element; `readAsset` reads a file of the build.
export async function singleFileViews(pages, { parts, inlineScript, readAsset }) {
  const viewPages = pages.filter((page) => page.view);
  const names = viewPages.map((page) => page.view);
  if (new Set(names).size !== names.length || names.includes('')) {
    throw new Error('two pages share a view name, or one has an empty one');
  }
  const styles = new Map(); // style text -> the views that use it
  const scripts = []; // each script once, after all the views it may look for
  const containers = [];
  const assets = [];
  for (const page of viewPages) {
    const { template, script, style } = await parts(page);
    const body = bodyPattern.exec(template);
    if (!body) throw new Error(`${page.html} has no <body>`);
    if (!body[2].includes('<!-- numdemo:script -->')) throw new Error(`${page.html} has no place for its script`);
    styles.set(style, [...(styles.get(style) ?? []), page.view]);
    if (!scripts.includes(script)) scripts.push(script);
    for (const asset of page.inline ?? []) if (!assets.includes(asset)) assets.push(asset);
    const attributes = body[1].replace(/\s+/g, ' ');
    containers.push(
      `<div data-numdemo-view="${page.view}"${attributes} hidden>\n` +
        body[2].replace('<!-- numdemo:script -->', '') +
        '</div>',
    );
  }
  const assetScripts = [];
  for (const asset of assets) assetScripts.push(inlineScript(await readAsset(asset)));
  return {
    // The programs' page's <head> gets the router and the views' styles, its body is wrapped as
    // the view "", and the views follow it, their WebAssembly first.
    wrap(template, programsStyle) {
      const body = bodyPattern.exec(template);
      if (!body) throw new Error('the programs page has no <body>');
      const head = [
        inlineScript(router(names)),
        `<style data-numdemo-views="">${programsStyle}</style>`,
        ...[...styles].map(([style, views]) => `<style data-numdemo-views="${views.join(' ')}" media="not all">${style}</style>`),
      ].join('\n');
      return {
        style: head,
        html: template.replace(
          bodyPattern,
          () =>
            `<body${body[1]}>\n<div data-numdemo-view="">${body[2]}</div>\n${containers.join('\n')}\n` +
            `${[...assetScripts, ...scripts.map(inlineScript)].join('\n')}\n</body>`,
        ),
      };
    },
    // The start page's links to the views, as the site's start page links to the pages.
    startLinks: viewPages
      .filter((page) => page.link)
      .map((page) => `<p class="start-link"><a href="#${page.view}">${page.link}</a></p>`)
      .join('\n'),
  };
}
