// The page's side of the browser save store (joined to pictolex.js ahead of the program): the
// sealed save as records in IndexedDB, written straight from memory, one transaction a save;
// and the claim that lets one tab play at a time, handed to another tab only once every save
// this one made has committed.
Module['pictolexSaves'] = (function () {
  const kDatabase = 'pictolex';
  const kSlots = 'save';          // two records, 'a' and 'b': {seq, bytes}; the newer is current
  const kAside = 'aside';         // damaged records kept, never read again
  const kLock = 'pictolex-game';  // held by the one tab that plays
  const kChannel = 'pictolex-tabs';
  const kTakeOver = 'pictolex-take-over';  // this tab's player asked for the game before a reload
  // What a failed write tells the game (the numbers browser_save.cpp reads).
  const kFailed = 1, kFull = 2, kElsewhere = 3, kNoStore = 4;

  const state = {
    db: null,
    readError: '',        // why the stored save could not be read, or ''
    records: [],          // what was stored at the start, newest first
    latest: null,         // the bytes of the newest write (committed or on its way)
    keepSlot: null,       // the slot of the newest record kept: the next write goes to the other
    seq: 0,
    inFlight: 0,
    settled: [],          // called once nothing is in flight
    release: null,        // lets go of the tab lock
    elsewhere: false,     // another tab plays now: nothing more is written here
    committed: 0,         // writes committed since the page opened (for tests and benchmarks)
    earlierFolder: '',    // where earlier builds mirrored their save folder
    failed: 0,
  };

  const describe = function (e) { return e ? (e.name || '') + ' ' + (e.message || '') : 'unknown'; };

  // --- One tab at a time -------------------------------------------------------------------
  const channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(kChannel) : null;
  let cover = null;
  // A plain notice over the whole page, with one button.
  const notice = function (message, button, action) {
    if (!cover) {
      cover = document.createElement('div');
      cover.id = 'pictolex-elsewhere';
      cover.setAttribute('role', 'alertdialog');
      cover.style.cssText = 'position:fixed;inset:0;z-index:10;display:flex;flex-direction:column;' +
          'align-items:center;justify-content:center;gap:28px;padding:32px;text-align:center;' +
          'background:#2b2d5c;color:#fff;font:600 22px/1.35 system-ui,sans-serif';
      document.body.appendChild(cover);
    }
    cover.textContent = '';
    const text = document.createElement('p');
    text.textContent = message;
    text.style.margin = '0';
    cover.appendChild(text);
    if (button) {
      const b = document.createElement('button');
      b.textContent = button;
      b.style.cssText = 'font:700 22px system-ui,sans-serif;padding:16px 36px;border:0;' +
          'border-radius:16px;background:#ffc83d;color:#2b2d5c';
      b.addEventListener('click', action);
      cover.appendChild(b);
    }
  };
  const uncover = function () {
    if (cover) cover.remove();
    cover = null;
  };

  // Holds the lock until released; `granted` runs once it is ours.
  const hold = function (granted) {
    return function () {
      return new Promise(function (resolve) {
        state.release = resolve;
        granted();
      });
    };
  };

  const claim = function (granted) {
    if (!navigator.locks) { granted(); return; }
    let asked = false;
    try {
      asked = sessionStorage.getItem(kTakeOver) === '1';
      sessionStorage.removeItem(kTakeOver);
    } catch (e) { /* no session storage: ask as usual */ }
    if (asked) { takeOver(granted); return; }
    // A reloaded page's predecessor lets go a moment after it is gone: wait a little for it
    // before telling the player that another tab has the game.
    const patience = new AbortController();
    const timer = setTimeout(function () { patience.abort(); }, 1500);
    navigator.locks.request(kLock, {signal: patience.signal}, function (lock) {
      clearTimeout(timer);
      return hold(granted)(lock);
    }).catch(function (e) {
      if (e && e.name === 'AbortError') {
        notice('Pictolex is open in another tab.', 'Play here', function () { takeOver(granted); });
      } else {
        console.warn('pictolex: no tab lock', e);
        granted();
      }
    });
  };

  const takeOver = function (granted) {
    notice('Waiting for the other tab to save…', '', null);
    navigator.locks.request(kLock, hold(function () { uncover(); granted(); }));
    if (channel) channel.postMessage({type: 'hand-over'});
  };

  // Another tab asks for the game: stop writing, let what is on its way commit, then let go.
  const handOver = function () {
    if (!state.release || state.elsewhere) return;
    state.elsewhere = true;
    notice('Pictolex is now open in another tab.', 'Play here', function () {
      // A fresh start that asks for the game at once.
      try { sessionStorage.setItem(kTakeOver, '1'); } catch (e) { /* asked again after the reload */ }
      location.reload();
    });
    try { Browser.mainLoop.pause(); } catch (e) { /* no loop yet */ }
    whenSettled(function () {
      if (state.db) state.db.close();
      state.db = null;
      state.release();
    });
  };
  if (channel) {
    channel.onmessage = function (event) {
      if (event.data && event.data.type === 'hand-over') handOver();
    };
  }

  const whenSettled = function (then) {
    if (state.inFlight === 0) then(); else state.settled.push(then);
  };

  // --- The records -------------------------------------------------------------------------
  const openDatabase = function () {
    return new Promise(function (resolve, reject) {
      let request;
      try {
        request = indexedDB.open(kDatabase, 1);
      } catch (e) { reject(e); return; }
      request.onupgradeneeded = function () {
        const db = request.result;
        if (!db.objectStoreNames.contains(kSlots)) db.createObjectStore(kSlots);
        if (!db.objectStoreNames.contains(kAside)) db.createObjectStore(kAside, {autoIncrement: true});
      };
      request.onsuccess = function () { resolve(request.result); };
      request.onerror = function () { reject(request.error); };
      request.onblocked = function () { reject(new Error('the database is blocked by another tab')); };
    });
  };

  const readSlots = function (db) {
    return new Promise(function (resolve, reject) {
      const tx = db.transaction(kSlots, 'readonly');
      const records = [];
      const store = tx.objectStore(kSlots);
      for (const slot of ['a', 'b']) {
        const r = store.get(slot);
        r.onsuccess = function () {
          const v = r.result;
          if (v && typeof v.seq === 'number' && v.bytes instanceof Uint8Array) {
            records.push({slot: slot, seq: v.seq, bytes: v.bytes});
          }
        };
      }
      tx.oncomplete = function () {
        records.sort(function (x, y) { return y.seq - x.seq; });
        resolve(records);
      };
      tx.onerror = tx.onabort = function () { reject(tx.error); };
    });
  };

  // The save that earlier builds kept in a mirrored folder, read once so that it carries over.
  const readEarlierFolder = function (folder) {
    return new Promise(function (resolve) {
      let request;
      try { request = indexedDB.open(folder); } catch (e) { resolve([]); return; }
      request.onupgradeneeded = function () { request.transaction.abort(); };
      request.onerror = function () { resolve([]); };
      request.onsuccess = function () {
        const db = request.result;
        if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); resolve([]); return; }
        const tx = db.transaction('FILE_DATA', 'readonly');
        const found = [];
        const names = [folder + '/data.dat', folder + '/data.dat.prev'];
        names.forEach(function (name, i) {
          const r = tx.objectStore('FILE_DATA').get(name);
          r.onsuccess = function () {
            if (r.result && r.result.contents) {
              found.push({slot: null, seq: -i, bytes: new Uint8Array(r.result.contents)});
            }
          };
        });
        tx.oncomplete = function () {
          db.close();
          found.sort(function (x, y) { return y.seq - x.seq; });
          resolve(found);
        };
        tx.onerror = tx.onabort = function () { db.close(); resolve([]); };
      };
    });
  };

  const start = function (earlierFolder, ready) {
    state.earlierFolder = earlierFolder.replace(/\/+$/, '');
    claim(function () {
      openDatabase()
        .then(function (db) {
          state.db = db;
          db.onversionchange = function () { db.close(); };
          return readSlots(db);
        })
        .then(function (records) {
          if (records.length > 0) return records;
          return readEarlierFolder(state.earlierFolder);
        })
        .then(function (records) {
          state.records = records;
          if (records.length > 0) {
            state.seq = Math.max(0, records[0].seq);
            state.latest = records[0].bytes;
            state.keepSlot = records[0].slot;
          }
        })
        .catch(function (e) {
          console.warn('pictolex: the saved game could not be read', e);
          state.readError = describe(e);
        })
        .then(ready);
    });
  };

  // 'ok' | 'missing' | 'unopenable', and the bytes when 'ok'.
  const read = function (generation) {
    if (state.readError) return {status: 'unopenable', why: state.readError};
    const record = generation === 0 ? (state.latest ? {bytes: state.latest} : null)
                                    : state.records[1] || null;
    return record ? {status: 'ok', bytes: record.bytes} : {status: 'missing'};
  };

  // Starts the write at once; 0 or more is the number its outcome will come back with,
  // below 0 a failure at once.
  const write = function (bytes, told) {
    if (state.elsewhere) return -kElsewhere;
    if (!state.db) return -kNoStore;
    const slot = state.keepSlot === 'a' ? 'b' : 'a';
    const seq = state.seq + 1;
    let tx;
    try {
      tx = state.db.transaction(kSlots, 'readwrite', {durability: 'strict'});
      tx.objectStore(kSlots).put({seq: seq, bytes: bytes}, slot);
    } catch (e) {
      console.warn('pictolex: the game could not be stored', e);
      state.failed++;
      return -(e && e.name === 'QuotaExceededError' ? kFull : kFailed);
    }
    state.seq = seq;
    state.latest = bytes;
    state.keepSlot = slot;
    state.inFlight++;
    const settle = function (code) {
      state.inFlight--;
      if (code === 0) state.committed++; else state.failed++;
      told(seq, code);
      if (state.inFlight === 0) state.settled.splice(0).forEach(function (f) { f(); });
    };
    tx.oncomplete = function () { settle(0); };
    tx.onabort = function () {
      console.warn('pictolex: the game could not be stored', tx.error);
      settle(tx.error && tx.error.name === 'QuotaExceededError' ? kFull : kFailed);
    };
    // Sent to be committed now, not when the page's task ends: a closing page keeps it.
    if (tx.commit) tx.commit();
    return seq;
  };

  const setAside = function (generation) {
    const record = generation === 0 ? state.records[0] : state.records[1];
    if (!record || !state.db) return '';
    // One carried over from an earlier build's folder stays there, as it was.
    if (!record.slot) return 'the earlier build\'s folder in IndexedDB, left as it was';
    try {
      const tx = state.db.transaction([kSlots, kAside], 'readwrite');
      tx.objectStore(kAside).add({slot: record.slot, seq: record.seq, bytes: record.bytes,
                                  at: new Date().toISOString()});
      tx.objectStore(kSlots).delete(record.slot);
    } catch (e) {
      return '';
    }
    if (generation === 0) {
      state.latest = null;
      state.keepSlot = state.records[1] ? state.records[1].slot : null;
    }
    return 'IndexedDB ' + kDatabase + '/' + kAside;
  };

  // The game works through what is waiting (a tap a moment before the page goes) and its
  // saves are sent on their way while the page can still send them.
  let flush = null;
  const hidden = function () {
    if (flush && state.release && !state.elsewhere) flush();
  };
  window.addEventListener('pagehide', hidden);
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') hidden();
  });

  return {
    state: state, start: start, read: read, write: write, setAside: setAside,
    onHidden: function (f) { flush = f; },
    kFailed: kFailed, kFull: kFull, kElsewhere: kElsewhere, kNoStore: kNoStore,
  };
})();
