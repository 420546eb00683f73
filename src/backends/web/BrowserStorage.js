// The persistent data folder of the browser backend (backends/web/
// BrowserStorage.cpp calls it): a folder of the in-memory file system whose
// files are kept in the page's localStorage. The folder is filled from it
// before the game reads anything, and every change reaches it at once, in
// the same call: a rename, a close after writing, an unlink. IndexedDB
// would only take the files some hundred milliseconds later, which a
// reload straight after a write does not wait for.
//
// The game writes a file through a temporary one renamed over it; the
// rename is one setItem here, so a reload sees the old file or the new one.
// A setItem the storage refuses (its quota) fails the rename as a full
// disk would, before anything changed: the game knows, says so, and the
// storage keeps what it held. Temporary files are never stored: nothing
// runs between their writing and their rename.
//
// Only one tab of the page keeps the folder: the one holding its lock (Web
// Locks), taken before the game starts. Another tab plays without saving,
// as a second game on a desktop's folder does, so that nothing stale of it
// overwrites what the first one saved.
var EgStorage = (function () {
  "use strict";
  const kPrefix = "endless-gambit:";
  const kLock = "endless-gambit:data-folder";
  // A reload lets go of the lock as the old page goes; the new one may
  // wait that long for it.
  const kLockWaitMs = 3000;
  const kTemporary = /\.tmp-\d+-\d+$/;
  let held = true;  // without Web Locks, as a file system without locks: unlocked

  function toText(bytes) {  // one character a byte
    let s = "";
    for (let i = 0; i < bytes.length; i += 8192) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    return s;
  }
  function toBytes(text) {
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 0xff;
    return bytes;
  }
  // The game keeps plain files in its folder, nothing below it.
  function isPlainName(name) {
    return name !== "" && name !== "." && name !== ".." && !/[\/\\\0]/.test(name);
  }
  function storedKeys(store, path) {
    const keys = [];
    for (let i = 0; i < store.length; ++i) {
      const key = store.key(i);
      if (key === kPrefix + path || key.startsWith(kPrefix + path + "/")) keys.push(key);
    }
    return keys;
  }
  function noSpace() {
    return new FS.ErrnoError(typeof ERRNO_CODES !== "undefined" && ERRNO_CODES.ENOSPC ? ERRNO_CODES.ENOSPC : 51);
  }

  // Before the game starts: the folder's lock, held for the page's life.
  function takeLock() {
    if (!navigator.locks || !navigator.locks.request || typeof AbortController === "undefined") return;
    addRunDependency("eg-storage-lock");
    let settled = false;
    const settle = got => {
      if (settled) return;
      settled = true;
      held = got;
      removeRunDependency("eg-storage-lock");
    };
    const waited = new AbortController();
    const timer = setTimeout(() => waited.abort(), kLockWaitMs);
    navigator.locks.request(kLock, { signal: waited.signal }, () => {
      clearTimeout(timer);
      settle(true);
      return new Promise(() => {});
    }).catch(() => settle(false));
  }

  // So that the browser does not clear a player's progress to make room.
  function askToPersist() {
    if (!navigator.storage || !navigator.storage.persist) return;
    navigator.storage.persisted().then(already => already || navigator.storage.persist())
      .then(kept => { if (!kept) console.log("The browser may clear the game's storage when it runs short of room"); })
      .catch(() => {});
  }

  function load(store, folder) {
    let loaded = 0;
    for (const key of storedKeys(store, folder)) {
      const name = key.slice(kPrefix.length + folder.length + 1);
      if (!isPlainName(name)) {
        console.warn("Skipped the stored key \"" + key.slice(0, 120) + "\": not a file of the game's folder");
        continue;
      }
      if (kTemporary.test(name)) {  // an older page's half-done write
        if (held) store.removeItem(key);
        continue;
      }
      try {
        FS.writeFile(folder + "/" + name, toBytes(store.getItem(key)));
        ++loaded;
      } catch (e) {
        console.warn("Skipped the stored key \"" + key.slice(0, 120) + "\": " + e);
      }
    }
    return loaded;
  }

  // Every change of the folder reaches the storage in the same call, or
  // fails as on a full disk and changes nothing.
  function mirror(store, folder) {
    const inFolder = path => path.startsWith(folder + "/") && isPlainName(path.slice(folder.length + 1));
    const stored = path => inFolder(path) && !kTemporary.test(path);
    const keyOf = path => kPrefix + path;
    const put = (path, bytes) => {
      try {
        store.setItem(keyOf(path), toText(bytes));
      } catch (e) {  // over the quota: the old value stays
        throw noSpace();
      }
    };
    const isFile = path => {
      const found = FS.analyzePath(path);
      return found.exists && !FS.isDir(found.object.mode);
    };
    const absolute = path => PATH_FS.resolve(path);
    const rename = FS.rename, unlink = FS.unlink, close = FS.close;
    const isFolder = path => {
      const found = FS.analyzePath(path);
      return found.exists && FS.isDir(found.object.mode);
    };
    FS.rename = function (from, to) {
      const a = absolute(from), b = absolute(to);
      // Stored first: a refusal leaves both the storage and the folder as they were.
      if (stored(b) && isFile(a) && !isFolder(b)) put(b, FS.readFile(a));
      rename(from, to);
      if (stored(a)) store.removeItem(keyOf(a));
    };
    FS.unlink = function (path) {
      unlink(path);
      if (stored(absolute(path))) store.removeItem(keyOf(absolute(path)));
    };
    FS.close = function (stream) {
      const written = stream.path && (stream.flags & 3) !== 0 && stored(absolute(stream.path)) && isFile(stream.path);
      const bytes = written ? FS.readFile(stream.path) : null;
      close(stream);
      if (written) put(absolute(stream.path), bytes);
    };
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(takeLock);

  return {
    // Mirrors `folder`; the number of files it got back, or -1 when the
    // browser keeps nothing for this page (storage blocked or missing).
    // A stored key that is no file of the folder is skipped with a line on
    // the console; the page starts whatever the storage holds.
    keep(folderUtf8) {
      const folder = PATH_FS.resolve(UTF8ToString(folderUtf8));
      FS.mkdirTree(folder);
      let store;
      try {
        store = window.localStorage;
        store.getItem(kPrefix);
      } catch (e) {
        return -1;
      }
      if (!store) return -1;
      let loaded = 0;
      try {
        loaded = load(store, folder);
        if (held) mirror(store, folder);
      } catch (e) {
        console.warn("The browser's storage could not be read: " + e);
        return -1;
      }
      if (held) askToPersist();
      return loaded;
    },
    // Whether this tab keeps the folder: false while another tab of the
    // page holds it.
    held() { return held; },
  };
})();
