// The links of a Werkstatt page's head: to the start page and to the three pages, as the site or
// the single file has them (each <a data-link="..."> gets its address).
export function linkPages(view, links) {
  const root = document.querySelector(`[data-numdemo-view="${view}"]`) ?? document;
  for (const anchor of root.querySelectorAll('a[data-link]')) {
    const target = anchor.dataset.link;
    anchor.href = target === 'start' ? links.start : links.page(target);
  }
}
