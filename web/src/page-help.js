// The help of every page: each button of the class help-open opens the dialog it names
// (aria-controls), which closes with Esc or its button. done(): the dialog has closed.
export function wirePageHelp(done = () => {}) {
  for (const button of document.querySelectorAll('.help-open')) {
    const dialog = document.getElementById(button.getAttribute('aria-controls'));
    if (!dialog) continue;
    button.addEventListener('click', () => {
      if (typeof dialog.showModal === 'function') dialog.showModal();
      else dialog.setAttribute('open', '');
    });
    dialog.addEventListener('close', done);
  }
}
