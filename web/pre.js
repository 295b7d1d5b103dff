// The page's side of the browser build, run before the game starts: where the
// player's store lives, which server the game talks to, which link it plays,
// and what the page can ask the game (Module.wordveilReady, wordveilState()).
(function () {
  var page = new URL(window.location.href);

  // The listeners the page's scripts (this one, a11y.js) and SDL put on the
  // canvas, kept so that a fresh canvas can take them over (see
  // Module.wordveilFreshCanvas below); one removed is forgotten.
  var addListener = EventTarget.prototype.addEventListener;
  var removeListener = EventTarget.prototype.removeEventListener;
  var canvasListeners = [];
  function capture(options) { return Boolean(typeof options == "object" && options ? options.capture : options); }
  function keepListeners(element) {
    element.addEventListener = function (type, listener, options) {
      canvasListeners.push([type, listener, options]);
      return addListener.call(this, type, listener, options);
    };
    element.removeEventListener = function (type, listener, options) {
      canvasListeners = canvasListeners.filter(function (entry) {
        return entry[0] !== type || entry[1] !== listener || capture(entry[2]) !== capture(options);
      });
      return removeListener.call(this, type, listener, options);
    };
  }
  if (document.getElementById("canvas")) keepListeners(document.getElementById("canvas"));

  // A challenge link: the long link's query (?veilword=...&languageWord=...)
  // or /l/CODE, a short link the server resolves, played as the desktop
  // plays the same link given on its command line. The desktop reads the
  // server's redirect itself; a page cannot see a redirect, only where it
  // led, so the page resolves the short link before the game starts.
  Module.arguments = ["--settings", "/web/settings.json"];
  var shortLink = page.pathname.match(/\/l\/([A-Za-z0-9_-]+)\/?$/);
  var startLink = linkInAddress();
  if (startLink) Module.arguments.push(startLink);

  // The challenge link in the page's address (its query, or the same in its
  // #fragment), as the game's /askfriend link, or null.
  function linkInAddress() {
    var here = new URL(window.location.href);
    var query = here.searchParams.has("veilword") ? here.search
              : /^#.*veilword=/.test(here.hash) ? "?" + here.hash.slice(1) : null;
    return query ? here.origin + "/askfriend" + query : null;
  }
  // Once the game has a link, the address drops it (a reload does not play
  // it again); the history entry's state stays.
  function cleanAddress() {
    var root = typeof wordveilRoot == "string" ? wordveilRoot : "/";
    history.replaceState(history.state, "", root);
  }
  // A link arriving while the game runs (the address's query or fragment
  // changed): the game's link event, as a link handed to a running desktop game.
  function linkChanged() {
    var link = linkInAddress();
    if (!link) return false;
    if (Module.calledRun) Module.ccall("wordveil_open_link", null, ["string"], [link]);
    else Module.arguments.push(link);
    cleanAddress();
    return true;
  }
  window.addEventListener("hashchange", linkChanged);

  // Resolved when the first frame is drawn (the page's shell may have made it already).
  if (!Module.wordveilReady) {
    Module.wordveilReady = new Promise(function (resolve) { Module.wordveilResolveReady = resolve; });
    Module.wordveilIsReady = false;
  }
  Module.wordveilMarkReady = function () {
    Module.wordveilIsReady = true;
    Module.wordveilResolveReady();
  };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    // The player's data under /persist, mirrored to IndexedDB.
    ENV.XDG_DATA_HOME = "/persist";
    ENV.XDG_CACHE_HOME = "/tmp/cache";
    var renderer = page.searchParams.get("renderer");
    // WebKit on Linux (WebKitGTK, WPE) lost its web process in about half the
    // starts with the game's WebGL drawing on a machine without a GPU: its
    // compositing thread crashed inside Mesa's software rasteriser while the
    // page's WebGL call freed memory there (a bare WebGL loop ran every
    // time). Its renderer name is masked, so no GPU can be told from none:
    // there the game draws in software unless asked (?renderer=webgl).
    var agent = navigator.userAgent || "";
    if (!renderer && /Linux/.test(agent) && /AppleWebKit/.test(agent) && !/Chrome|Chromium|Android/.test(agent))
      renderer = "software";
    if (renderer) ENV.WORDVEIL_RENDERER = renderer;
    FS.mkdir("/persist");
    FS.mount(IDBFS, {}, "/persist");
    addRunDependency("wordveil-store");
    FS.syncfs(true, function (error) {
      if (error) console.log("Preference store: the browser's storage could not be read (" + error + "); a fresh start");
      removeRunDependency("wordveil-store");
    });
    if (shortLink) {
      addRunDependency("wordveil-link");
      var root = typeof wordveilRoot == "string" ? wordveilRoot : "/";
      fetch(root + "l/" + shortLink[1], { redirect: "follow", cache: "no-store" })
        .then(function (answer) {
          if (answer.ok && answer.redirected) {
            Module.arguments.push(answer.url);
            cleanAddress();
          }
          else console.log("short link " + page.href + " did not lead anywhere (" + answer.status + ")");
        })
        .catch(function (error) { console.log("short link " + page.href + " did not lead anywhere (" + error + ")"); })
        .finally(function () { removeRunDependency("wordveil-link"); });
    }
    if (startLink) cleanAddress();
    // Ask the browser not to clear the store under storage pressure.
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
  });

  // One copy to IndexedDB at a time; a save during a copy asks for one more.
  var copying = false, again = false;
  Module.wordveilPersist = function () {
    if (copying) { again = true; return; }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) console.log("Preference store: saving to the browser's storage failed (" + error + ")");
      if (again) { again = false; Module.wordveilPersist(); }
    });
  };

  Module.onRuntimeInitialized = function () {
    // The deployment settings with the page's own origin as the game server
    // and the link page: the page and the API share one origin.
    var settings = JSON.parse(FS.readFile("/Data/settings.json", { encoding: "utf8" }));
    if (page.protocol === "http:" || page.protocol === "https:") {
      var local = (settings.servers && settings.servers.local) || {};
      settings.servers = settings.servers || {};
      settings.servers.local = {
        scheme: page.protocol.slice(0, -1),
        host: page.hostname,
        port: Number(page.port || (page.protocol === "https:" ? 443 : 80)),
        serverKey: local.serverKey || "",
      };
      settings.serverType = "local";
      settings["deepLink.page"] = page.origin;
    }
    FS.mkdir("/web");
    FS.writeFile("/web/settings.json", JSON.stringify(settings));
  };

  // A hidden page may be killed without another event: the game saves now.
  function hidden(isHidden) {
    if (Module.calledRun && Module._wordveil_page_hidden) Module._wordveil_page_hidden(isHidden ? 1 : 0);
  }
  document.addEventListener("visibilitychange", function () { hidden(document.visibilityState === "hidden"); });
  window.addEventListener("pagehide", function () { hidden(true); });

  // The network going and coming back: the game takes the last word of it
  // once a frame (platform/web/BrowserDevice.cpp).
  window.addEventListener("online", function () { Module.wordveilOnline = true; });
  window.addEventListener("offline", function () { Module.wordveilOnline = false; });

  window.wordveilState = function () {
    var text = Module._wordveil_state();
    var json = UTF8ToString(text);
    Module._free(text);
    return json;
  };

  // The safe-area insets in CSS pixels (top, right, bottom, left), which the
  // game's canvas keeps clear of.
  function readInsets() {
    var probe = document.getElementById("safe-area");
    if (!probe) return;
    var style = getComputedStyle(probe);
    Module.wordveilSafeInsets = ["paddingTop", "paddingRight", "paddingBottom", "paddingLeft"].map(function (side) {
      return Math.round(parseFloat(style[side]) || 0);
    });
  }
  // A text of the game's in the player's language, and the theme's name.
  function gameText(key) {
    var language = "en", dark = false;
    try {
      var state = JSON.parse(window.wordveilState());
      language = state.language || "en";
      dark = Boolean(state.settings && state.settings.theme);
    } catch (e) {}
    var text = "";
    try {
      FS.readFile("/Data/" + language + "/localdata_" + language + ".txt", { encoding: "utf8" }).split("\n")
        .forEach(function (line) { if (line.indexOf(key + "=>") === 0) text = line.slice(key.length + 2).trim(); });
    } catch (e) {}
    return { text: text, theme: dark ? "dark" : "" };
  }
  // The sideways phone's notice.
  function turnNotice() {
    var turn = document.getElementById("turn");
    if (!turn || !Module.wordveilIsReady || getComputedStyle(turn).display === "none") return;
    var said = gameText("turn_phone");
    turn.textContent = said.text;
    turn.className = said.theme;
  }
  function reshaped() { readInsets(); turnNotice(); }
  readInsets();
  window.addEventListener("resize", reshaped);
  window.addEventListener("orientationchange", reshaped);
  Module.wordveilReady.then(reshaped);

  // The browser's back (its button, a phone's back gesture) is the game's
  // device back key: the page keeps one history entry of its own on top
  // ("top" over "base"); going back from it lands on "base", which counts a
  // press and puts "top" back. The entry is pushed at the first touch, as
  // browsers skip entries pushed without one. Only the game's quit leaves.
  var leaving = false, guarded = false;
  function guardBack() {
    if (guarded) return;
    guarded = true;
    history.replaceState({ wordveil: "base" }, "");
    history.pushState({ wordveil: "top" }, "");
  }
  ["pointerdown", "keydown"].forEach(function (type) { window.addEventListener(type, guardBack, true); });
  window.addEventListener("popstate", function (event) {
    if (linkChanged()) return;
    var state = event.state && event.state.wordveil;
    if (leaving) {
      if (state === "base") history.back();
      return;
    }
    if (state === "base") {
      Module.wordveilBackPresses = (Module.wordveilBackPresses | 0) + 1;
      history.pushState({ wordveil: "top" }, "");
    }
  });
  Module.wordveilLeave = function () {
    leaving = true;
    if (guarded) history.go(-2); else history.back();
    // Still here: the game's page was the tab's first; a tab opened for it closes.
    setTimeout(function () {
      if (document.visibilityState === "hidden") return;
      window.close();
      leaving = false;
      guarded = false;
    }, 500);
  };

  // Offline play: the service worker keeps this version of the game. A newer
  // version found waiting when the page starts takes over at once and the
  // page starts again on it; one that arrives during a game waits for the
  // next start, so a page never runs files of two versions.
  if (navigator.serviceWorker && (page.protocol === "https:" || page.protocol === "http:")) {
    var swRoot = typeof wordveilRoot == "string" ? wordveilRoot : "/";
    var askedTakeOver = false;
    navigator.serviceWorker.addEventListener("controllerchange", function () {
      if (askedTakeOver) window.location.reload();
    });
    navigator.serviceWorker.register(swRoot + "sw.js", { scope: swRoot }).then(function (registration) {
      if (registration.waiting && navigator.serviceWorker.controller) {
        askedTakeOver = true;
        registration.waiting.postMessage("wordveil-take-over");
      }
    }).catch(function (error) { console.log("offline play is not available (" + error + ")"); });
  }

  // A share: the browser's own (with the picture as a file where it takes
  // files), else the text and link on the clipboard, which a note says.
  // The game hears 1 (shared), 0 (cancelled) or 2 (failed) and the target.
  function note(key) {
    var box = document.getElementById("note");
    var said = gameText(key);
    if (!box || !said.text) return;
    box.textContent = said.text;
    box.className = "shown " + said.theme;
    clearTimeout(note.timer);
    note.timer = setTimeout(function () { box.className = said.theme; }, 2500);
  }
  Module.wordveilShare = function (id, content) {
    function answer(result, target) {
      Module.ccall("wordveil_share_done", null, ["number", "number", "string"], [id, result, target]);
    }
    function copied() {
      note("share_copied");
      answer(1, "Clipboard");
    }
    function copy() {
      if (navigator.clipboard && navigator.clipboard.writeText)
        navigator.clipboard.writeText(content.copied).then(copied, function () { answer(2, "Clipboard"); });
      else answer(2, "Clipboard");
    }
    if (!navigator.share) return copy();
    var data = {};
    if (content.title) data.title = content.title;
    if (content.text) data.text = content.text;
    if (content.url) data.url = content.url;
    if (content.file) {
      try {
        var picture = new File([FS.readFile(content.file)], content.file.split("/").pop(), { type: "image/png" });
        if (navigator.canShare && navigator.canShare({ files: [picture] })) data.files = [picture];
      } catch (e) {}
    }
    navigator.share(data).then(function () { answer(1, "Browser"); }, function (error) {
      if (error && error.name === "AbortError") answer(0, "");
      else copy();
    });
  };

  // The phone's own keyboard for the game's text fields (the player's
  // name): the game asks for it while a field has the focus; what is typed
  // (input-method compositions too), Backspace and Enter go to that field,
  // and not also to the game's own key handling.
  var textField = document.getElementById("text-field");
  if (textField) {
    var commit = function () {
      if (textField.value) Module.ccall("wordveil_text_commit", null, ["string"], [textField.value]);
      textField.value = "";
    };
    ["keyup", "keypress"].forEach(function (type) {
      textField.addEventListener(type, function (event) { event.stopPropagation(); });
    });
    textField.addEventListener("keydown", function (event) {
      event.stopPropagation();
      if (event.isComposing) return;
      if (event.key === "Enter") {
        event.preventDefault();
        commit();
        Module._wordveil_text_key(1);
      } else if (event.key === "Backspace" && !textField.value) {
        event.preventDefault();
        Module._wordveil_text_key(0);
      }
    });
    textField.addEventListener("beforeinput", function (event) {
      if (event.inputType === "deleteContentBackward" && !event.isComposing && !textField.value) {
        event.preventDefault();
        Module._wordveil_text_key(0);
      }
    });
    textField.addEventListener("input", function (event) {
      if (event.isComposing) Module.ccall("wordveil_text_compose", null, ["string"], [textField.value]);
      else commit();
    });
    textField.addEventListener("compositionend", commit);
    Module.wordveilTextField = function (focused) {
      document.body.classList.toggle("typing", focused);
      textField.value = "";
      if (focused) textField.focus({ preventScroll: true });
      else textField.blur();
    };
  }

  // The device's model and system as the browser tells them, for the
  // support mail: "Pixel 8" / "Android 14" from a phone's user agent, the
  // browser's platform name elsewhere.
  Module.wordveilDeviceFacts = function () {
    var agent = navigator.userAgent || "";
    var android = agent.match(/Android ([0-9.]+)(?:; ([^;)]+))?/);
    if (android) return { model: (android[2] || "Android").trim(), os: "Android " + android[1] };
    var apple = agent.match(/(iPhone|iPad|iPod).* OS ([0-9_]+)/);
    if (apple) return { model: apple[1], os: "iOS " + apple[2].replace(/_/g, ".") };
    var platform = (navigator.userAgentData && navigator.userAgentData.platform) || navigator.platform || "";
    return { model: "Browser", os: platform || "unknown" };
  };

  // A lost WebGL context comes back only if the page asks for it.
  var canvas = document.getElementById("canvas");
  if (canvas) {
    Module.canvas = canvas;
    // (Only the canvas the game draws on counts: one it left behind for a
    // fresh one may still hear its old context's events.)
    canvas.addEventListener("webglcontextlost", function (event) {
      event.preventDefault();
      if (event.target === Module.canvas) Module.wordveilContextLost = true;
    });
    canvas.addEventListener("webglcontextrestored", function (event) {
      if (event.target !== Module.canvas) return;
      Module.wordveilContextLost = false;
      Module.wordveilContextRestored = true;
    });
  }

  // A canvas that once had a WebGL context never gives a 2D one: to draw in
  // software after WebGL failed or was lost for good, the game asks for a
  // fresh canvas in its place, with the same attributes, the focus if the
  // old one had it, and every listener the page's scripts put on it.
  // (SDL's own listeners are gone by then: the game closed its window on
  // the old canvas, and it opens the new window on this one.)
  Module.wordveilFreshCanvas = function () {
    var old = document.getElementById("canvas");
    if (!old) return;
    var fresh = old.cloneNode(false);
    var focused = document.activeElement === old;
    keepListeners(fresh);
    canvasListeners.forEach(function (entry) { addListener.call(fresh, entry[0], entry[1], entry[2]); });
    old.replaceWith(fresh);
    Module.canvas = fresh;
    Module.wordveilContextLost = false;
    Module.wordveilContextRestored = false;
    if (focused) fresh.focus({ preventScroll: true });
  };
})();
