// Downloads through the browser's fetch(), for platform/web/FetchHttpClient (linked by the web
// build with --js-library). One fetch per call, ended by the limits the client hands over: no
// answer within answerMs, not done within totalMs, fewer than lowSpeedBytes a second over any
// lowSpeedMs once the answer began, a body past capBytes (counted as it arrives, after the
// browser took off any compression). Its end goes back to the client through
// tinct_fetch_arrived with an outcome of FetchHttpClient::Outcome.
mergeInto(LibraryManager.library, {
  // The AbortController of each fetch under way, by id.
  $tinctFetches: {},

  tinct_fetch_start__deps: ['$tinctFetches', '$stringToNewUTF8', 'malloc', 'free', 'tinct_fetch_arrived'],
  tinct_fetch_start: function (id, urlText, capBytes, answerMs, totalMs, lowSpeedBytes, lowSpeedMs) {
    const Outcome = { answered: 0, unreachable: 1, overCap: 2, noAnswer: 3, tooLong: 4, tooSlow: 5, outOfMemory: 6 };
    const url = UTF8ToString(urlText);
    const controller = new AbortController();
    tinctFetches[id] = controller;
    let limit = null; // the limit that cut it, once one has
    function cut(outcome) {
      if (limit !== null) return;
      limit = outcome;
      controller.abort();
    }
    const timers = [setTimeout(function () { cut(Outcome.tooLong); }, totalMs),
                    setTimeout(function () { cut(Outcome.noAnswer); }, answerMs)];
    let speedCheck = null;

    function end(outcome, status, redirectedTo, chunks, size, detail) {
      for (const timer of timers) clearTimeout(timer);
      if (speedCheck !== null) clearInterval(speedCheck);
      // Ended by the client (tinct_fetch_abort): nobody waits for it any more.
      if (tinctFetches[id] !== controller) return;
      delete tinctFetches[id];
      let body = 0;
      if (outcome === Outcome.answered && size > 0) {
        body = _malloc(size);
        if (body) {
          let at = body;
          for (const chunk of chunks) {
            HEAPU8.set(chunk, at);
            at += chunk.length;
          }
        } else {
          outcome = Outcome.outOfMemory;
          size = 0;
        }
      }
      const redirectedText = stringToNewUTF8(redirectedTo);
      const detailText = stringToNewUTF8(detail);
      _tinct_fetch_arrived(id, outcome, status, redirectedText, body, size, detailText);
      _free(redirectedText);
      _free(detailText);
    }

    (async function () {
      let response;
      try {
        // No cookies or referrer to the feed's host; a stored copy only once the server says it is current.
        response = await fetch(url, { method: 'GET', mode: 'cors', credentials: 'omit', cache: 'no-cache',
                                      redirect: 'follow', referrerPolicy: 'no-referrer', signal: controller.signal });
      } catch (error) {
        return end(limit !== null ? limit : Outcome.unreachable, 0, '', [], 0, String(error && error.message || error));
      }
      clearTimeout(timers[1]);
      const chunks = [];
      let size = 0;
      let sizeAtLastCheck = 0;
      speedCheck = setInterval(function () {
        if (size - sizeAtLastCheck < lowSpeedBytes * lowSpeedMs / 1000) cut(Outcome.tooSlow);
        sizeAtLastCheck = size;
      }, lowSpeedMs);
      try {
        const reader = response.body ? response.body.getReader() : null;
        while (reader) {
          const { done, value } = await reader.read();
          if (done) break;
          size += value.length;
          if (size > capBytes) {
            cut(Outcome.overCap);
            break;
          }
          chunks.push(value);
        }
      } catch (error) {
        return end(limit !== null ? limit : Outcome.unreachable, 0, '', [], 0, String(error && error.message || error));
      }
      if (limit !== null) return end(limit, 0, '', [], 0, '');
      end(Outcome.answered, response.status, response.redirected ? response.url : '', chunks, size, '');
    })();
  },

  tinct_fetch_abort__deps: ['$tinctFetches'],
  tinct_fetch_abort: function (id) {
    const controller = tinctFetches[id];
    if (!controller) return;
    delete tinctFetches[id];
    controller.abort();
  },
});
