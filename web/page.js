// The page around the game: turns the address's query into the game's command
// line (index.html?frames=600&stage=0&seed=1 is `--frames 600 --stage 0
// --seed 1`; a flag with no value, ?headless, is a bare `--headless`), fetches
// an input script given by a relative URL (?input=scripts/win.txt) into the
// page's file system first, points the game at the settings host served
// beside the page, and starts the sound on the player's first touch.
"use strict";

(function () {
  var params = new URLSearchParams(location.search);
  var args = [];
  var downloads = [];
  var shotFolders = [];

  params.forEach(function (value, key) {
    if (key === "input") {
      var path = "/page/input-" + downloads.length + ".txt";
      downloads.push({ url: new URL(value, location.href).href, path: path });
      args.push("--input", path);
    } else if (value === "") {
      args.push("--" + key);
    } else {
      if (key === "screenshot") {
        var at = value.indexOf("=");
        var file = value.slice(at + 1);
        if (file.lastIndexOf("/") > 0) shotFolders.push(file.slice(0, file.lastIndexOf("/")));
      }
      args.push("--" + key, value);
    }
  });
  // Reproducible runs keep their canvas size: scale it, never stretch it.
  if (params.has("headless")) document.body.classList.add("fixed");

  var status = document.getElementById("status");
  function say(text) {
    status.textContent = text;
    status.style.display = text ? "block" : "none";
  }

  window.Module = {
    arguments: args,
    canvas: document.getElementById("canvas"),
    print: function (text) { console.log(text); },
    printErr: function (text) { console.error(text); },
    preRun: [function () {
      var FS = Module.FS;
      // The bundled settings host, on this page's own origin.
      Module.ENV.HOSEPLAY_SETTINGS_HOST = new URL("host", location.href).href;
      shotFolders.forEach(function (folder) { FS.mkdirTree(folder); });
      if (!downloads.length) return;
      FS.mkdirTree("/page");
      Module.addRunDependency("page-input");
      Promise.all(downloads.map(function (d) {
        return fetch(d.url).then(function (response) {
          if (!response.ok) throw new Error(d.url + ": HTTP " + response.status);
          return response.text();
        }).then(function (text) { FS.writeFile(d.path, text); });
      })).then(function () {
        Module.removeRunDependency("page-input");
      }, function (error) {
        // The game says what is wrong with a missing script and stops.
        console.error("hoseplay: the input script could not be fetched: " + error.message);
        Module.removeRunDependency("page-input");
      });
    }],
    onRuntimeInitialized: function () { say(""); },
    setStatus: function (text) { if (text) say(text); },
  };

  // Browsers start sound only after a touch, a click or a key.
  function resumeSound() {
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === "suspended") sdl.audioContext.resume();
  }
  ["pointerdown", "touchend", "keydown"].forEach(function (type) {
    window.addEventListener(type, resumeSound, { capture: true, passive: true });
  });
  window.addEventListener("error", function (event) { say("The game stopped: " + event.message); });
})();
