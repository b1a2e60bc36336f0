// The build's files by their build's name (tinct.js?v=BUILD: index.html names its own), and
// offline play: the page's service worker (tinct-sw.js) keeps every file of this build after the
// first visit, so the game starts again without a network. Browsers run a service worker only on
// a secure page (https, or this machine's own address); elsewhere the page plays as ever and
// needs the network at each visit.
'use strict';

(function () {
  // The page's own files are asked for under the build's name (index.html), the program's too.
  const build = document.querySelector('meta[name="tinct-build"]').content;
  Module.locateFile = function (path, prefix) { return prefix + path + '?v=' + build; };
  if (!('serviceWorker' in navigator)) {
    console.log('tinct: no offline play here: the browser runs no service worker for a page that is not on https');
    return;
  }
  window.addEventListener('load', function () {
    navigator.serviceWorker.register('tinct-sw.js').then(function () {
      console.log('tinct: build ' + build + ' is kept for offline play');
    }, function (error) {
      console.log('tinct: no offline play: the service worker did not start (' + error + ')');
    });
  });
})();
