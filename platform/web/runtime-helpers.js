// Helpers of Emscripten's runtime that SDL's own JavaScript calls but that the runtime links only
// when something names them: its audio resumes the audio context at the first input with
// autoResumeAudioContext, through dynCall; and the one the game's own EM_JS code hands a text
// back to C++ with, stringToNewUTF8. Linked by the web build (--js-library).
mergeInto(LibraryManager.library, {
  tinct_runtime_helpers__deps: ['$autoResumeAudioContext', '$dynCall', '$stringToNewUTF8'],
  tinct_runtime_helpers: function () {},
});
