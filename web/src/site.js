// The shared part of the site's other pages (the program page does the same in main.js, and in
// the single file for every page it holds): the theme and its switch, the help, use without a
// network, and a German notice when the page was opened from a disk.
import { fileNotice, openedFromDisk } from './file-notice.js';
import { registerOffline } from './offline.js';
import { wirePageHelp } from './page-help.js';
import { wireTheme } from './theme.js';

wireTheme();
wirePageHelp();
if (openedFromDisk()) {
  const notice = document.createElement('p');
  notice.className = 'notice site-notice';
  notice.setAttribute('role', 'alert');
  notice.textContent = fileNotice;
  // The page's own style may not know the class.
  Object.assign(notice.style, {
    maxWidth: '46rem',
    margin: '0.5rem auto',
    padding: '0.75rem 1rem',
    border: '2px solid #a86b00',
    background: '#fff4d6',
    color: '#000',
  });
  document.body.prepend(notice);
}
registerOffline();
