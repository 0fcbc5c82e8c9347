// A file of the build that the single file carries inlined (build-site writes each as base64
// in a script element of its own), or null on the site, which fetches it.
export function inlinedAsset(file) {
  const holder = document.querySelector(`script[data-asset="${file}"]`);
  if (!holder) return null;
  const bytes = atob(holder.textContent.trim());
  const array = new Uint8Array(bytes.length);
  for (let i = 0; i < bytes.length; i++) array[i] = bytes.charCodeAt(i);
  return array;
}
