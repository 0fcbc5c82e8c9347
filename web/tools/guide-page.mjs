// A document of doc/ as a page of the web edition: its Markdown rendered to HTML (marked, pinned
// in package.json), its links into the web edition led where they lead on the site or in the
// single file, its headings given the anchors a reader of the Markdown file has.
//
// The document links the web edition as the single file names its views, relative to it:
// numdemo.html (the start page), numdemo.html#trapezoid_sums?n=100 (a program with its input),
// numdemo.html#reihe?variant=unstable&x=-20 (a page held by the single file with its input); and
// its own headings as #anchor. `addressOf(view, input)` answers where a view with that input is
// (null for a view this build has none of); a link to anything else but the open web is an error
// of the document.
import { Marked } from 'marked';

const webEdition = /^numdemo\.html(?:#([a-z0-9_]*)(?:\?(.*))?)?$/;

// The anchor of a heading as common Markdown hosts make it: lower case, letters, digits, blanks,
// hyphens and underscores kept, blanks turned into hyphens; a repeated one numbered.
export function headingAnchor(text, taken) {
  const base = text
    .toLowerCase()
    .replace(/[^\p{L}\p{N} _-]/gu, '')
    .replace(/ /g, '-');
  let anchor = base;
  for (let i = 1; taken.has(anchor); i++) anchor = `${base}-${i}`;
  taken.add(anchor);
  return anchor;
}

// The text of a heading's tokens, without their markup.
const plainText = (tokens) => tokens.map((token) => (token.tokens ? plainText(token.tokens) : token.text ?? '')).join('');

// The document's HTML for a page whose view is `ownView`. Its title, the first top-level heading,
// is left out: the page's head says it. An anchor of the page is `anchorAddress(anchor)`, for the
// single file, whose address names the view.
export function renderDocument(markdown, { addressOf, anchorAddress = (anchor) => `#${anchor}`, name = 'the document' }) {
  const taken = new Set();
  const anchors = new Set();
  const linked = [];
  const marked = new Marked({ gfm: true });
  let titleSeen = false;
  marked.use({
    walkTokens(token) {
      if (token.type !== 'link') return;
      const href = token.href;
      const edition = webEdition.exec(href);
      if (edition) {
        // A program that this build leaves out keeps its link's text, without the link (the
        // browser tests hold the real build to a link for every one of the document's).
        token.href = addressOf(edition[1] ?? '', edition[2] ?? '');
      } else if (href.startsWith('#')) {
        linked.push(href.slice(1));
        token.href = anchorAddress(href.slice(1));
      } else if (!/^https:\/\//.test(href)) {
        throw new Error(`${name} links ${href}, which is neither in the web edition nor on the web`);
      }
    },
    renderer: {
      link(token) {
        return token.href === null ? this.parser.parseInline(token.tokens) : false;
      },
      heading(token) {
        if (token.depth === 1 && !titleSeen) {
          titleSeen = true;
          return '';
        }
        const anchor = headingAnchor(plainText(token.tokens), taken);
        anchors.add(anchor);
        return `<h${token.depth} id="${anchor}">${this.parser.parseInline(token.tokens)}</h${token.depth}>\n`;
      },
    },
  });
  // A screen or a command line may be wider than the column: its block scrolls, and takes the
  // focus so that a keyboard scrolls it too.
  const html = marked.parse(markdown).replaceAll('<pre>', '<pre tabindex="0">');
  const missing = linked.filter((anchor) => !anchors.has(anchor));
  if (missing.length) throw new Error(`${name} links #${missing.join(', #')}, which none of its headings is`);
  return html;
}
