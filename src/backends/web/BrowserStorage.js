// The persistent data folder of the browser backend (backends/web/
// BrowserStorage.cpp calls it): a folder of the in-memory file system whose
// files are kept in the page's localStorage. The folder is filled from it
// before the game reads anything, and every change reaches it at once, in
// the same call: a close after writing, a rename, an unlink. IndexedDB
// would only take the files some hundred milliseconds later, which a
// reload straight after a write does not wait for.
//
// The game writes a file through a temporary one renamed over it; the
// rename is one setItem here, so a reload sees the old file or the new one.
var EgStorage = (function () {
  "use strict";
  const kPrefix = "endless-gambit:";

  function toText(bytes) {  // one character a byte
    let s = "";
    for (let i = 0; i < bytes.length; i += 8192) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    return s;
  }
  function toBytes(text) {
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return bytes;
  }
  function storedKeys(path) {
    const keys = [];
    for (let i = 0; i < localStorage.length; ++i) {
      const key = localStorage.key(i);
      if (key === kPrefix + path || key.startsWith(kPrefix + path + "/")) keys.push(key);
    }
    return keys;
  }

  return {
    // Mirrors `folder`; the number of files it got back, or -1 when the
    // browser keeps nothing for this page (storage blocked or missing).
    keep(folderUtf8) {
      const folder = UTF8ToString(folderUtf8);
      FS.mkdirTree(folder);
      let store;
      try {
        store = window.localStorage;
        store.getItem(kPrefix);
      } catch (e) {
        return -1;
      }
      if (!store) return -1;
      const inFolder = path => path === folder || path.startsWith(folder + "/");
      let loaded = 0;
      for (const key of storedKeys(folder)) {
        const path = key.slice(kPrefix.length);
        FS.mkdirTree(PATH.dirname(path));
        FS.writeFile(path, toBytes(store.getItem(key)));
        ++loaded;
      }
      const save = path => {
        const found = FS.analyzePath(path);
        if (!found.exists) return;
        if (FS.isDir(found.object.mode)) {
          for (const name of FS.readdir(path)) if (name !== "." && name !== "..") save(path + "/" + name);
          return;
        }
        try {
          store.setItem(kPrefix + path, toText(FS.readFile(path)));
        } catch (e) {  // over the quota: the file lasts until the page closes
          console.warn("Could not keep " + path + " in the browser's storage: " + e);
        }
      };
      const forget = path => storedKeys(path).forEach(key => store.removeItem(key));
      const absolute = path => PATH_FS.resolve(path);
      const rename = FS.rename, unlink = FS.unlink, rmdir = FS.rmdir, close = FS.close;
      FS.rename = function (from, to) {
        rename(from, to);
        from = absolute(from);
        to = absolute(to);
        if (inFolder(from)) forget(from);
        if (inFolder(to)) save(to);
      };
      FS.unlink = function (path) {
        unlink(path);
        if (inFolder(absolute(path))) forget(absolute(path));
      };
      FS.rmdir = function (path) {
        rmdir(path);
        if (inFolder(absolute(path))) forget(absolute(path));
      };
      FS.close = function (stream) {
        const written = stream.path && (stream.flags & 3) !== 0 && inFolder(stream.path);
        close(stream);
        if (written) save(stream.path);
      };
      return loaded;
    },
  };
})();
