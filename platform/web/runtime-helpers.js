// Helpers of Emscripten's runtime that SDL's own JavaScript calls but that the runtime links only
// when something names them: its audio resumes the audio context at the first input with
// autoResumeAudioContext, through dynCall. Linked by the web build (--js-library).
mergeInto(LibraryManager.library, {
  tinct_runtime_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  tinct_runtime_helpers: function () {},
});
