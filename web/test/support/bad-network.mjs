// A server of a built site that can be made to behave as a school's network does: answer, answer
// each request only after a delay, or hang (take the request and never answer), and serve
// another build in place of the first, as a web host does after an update. It passes each
// request on to tools/serve.mjs's server of the folder.
import { request as httpRequest, createServer } from 'node:http';
import { startServer } from '../../tools/serve.mjs';

export async function startBadNetwork(dir) {
  let backend = await startServer(dir, 0);
  let mode = 'answer';
  let delay = 0;
  const waiting = new Set(); // the answers held while hanging
  const seen = []; // every request's path, with the mode it met

  const forward = (request, response) => {
    const upstream = httpRequest(new URL(request.url, backend.url), { method: request.method, headers: request.headers }, (answer) => {
      response.writeHead(answer.statusCode, answer.headers);
      answer.pipe(response);
    });
    upstream.on('error', () => response.destroy());
    request.pipe(upstream);
  };

  const server = createServer((request, response) => {
    seen.push({ path: request.url, mode });
    if (mode === 'hang') {
      waiting.add(response);
      response.on('close', () => waiting.delete(response));
      return;
    }
    if (mode === 'slow') setTimeout(() => forward(request, response), delay);
    else forward(request, response);
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', resolve);
  });

  let stopped = null;
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    seen,
    answer() {
      mode = 'answer';
    },
    slow(milliseconds) {
      mode = 'slow';
      delay = milliseconds;
    },
    hang() {
      mode = 'hang';
    },
    // Serves the build in `other` from now on.
    async serve(other) {
      const old = backend;
      backend = await startServer(other, 0);
      old.server.close();
    },
    // Takes the server away: what was asked gets no answer, and nothing more can connect.
    stop() {
      stopped ??= new Promise((resolve) => {
        for (const response of waiting) response.destroy();
        server.closeAllConnections?.();
        backend.server.closeAllConnections?.();
        backend.server.close();
        server.close(() => resolve());
      });
      return stopped;
    },
  };
}
