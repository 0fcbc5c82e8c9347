// lehrkraefte.html: the guide for teachers, doc/lehrkraefte.md rendered at build time. On the
// site it is a page of its own; the single file holds it as the view #lehrkraefte, which this
// script shows at its address, and whose headings it reaches as #lehrkraefte?anchor (a plain
// #anchor there would leave the view).
const view = 'lehrkraefte';
const frame = document.querySelector(`[data-numdemo-page="${view}"]`);
const title = 'Handreichung für Lehrkräfte – numdemo';

function follow() {
  const [name, anchor] = location.hash.slice(1).split('?');
  const shown = name === view;
  frame.hidden = !shown;
  if (!shown) return;
  document.title = title;
  const target = anchor ? document.getElementById(decodeURIComponent(anchor)) : null;
  if (target) target.scrollIntoView();
  else window.scrollTo(0, 0);
}

if (frame) {
  window.addEventListener('hashchange', follow);
  follow();
}
