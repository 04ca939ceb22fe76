// The page's controls over the engine (curvana_engine.js, the core compiled to WebAssembly).
// The engine keeps the state of every control, as the parameter window's form does: a change
// here goes there at once, and after a parameter file is read the controls are set from it.
'use strict';

(() => {
  // The figure rows of the parameter window: their labels and the X field's number (Y is next).
  const ROWS = [
    ['Amplitude:', 0], ['Frequency:', 2], ['Power 1:', 4], ['Power 2:', 6],
    ['Rotation:', 8], ['Stretch:', 10], ['Radius:', 12], ['Offset:', 14],
    ['Spiral fixed:', 16], ['Spiral move:', 18], ['Vorta:', 20], ['Vorta power:', 22],
    ['Combine:', 24], ['Pen Size:', 26],
  ];
  // The option boxes as the parameter window labels them, by the engine's names.
  const BOX_LABELS = {
    XMirror: 'X Mirror', YMirror: 'Y Mirror', Rotate: 'X <-> Y', CentreMirror: 'Centre',
    AltPower: 'Power', AltSpiral: 'Spiral', Propeller: 'Propeller', Squeeze: 'Squeeze',
    Ribbon: 'Ribbon', Flower: 'Flower', AutoClean: 'Auto Clean',
    Quadrant1: 'upper left', Quadrant2: 'upper right', Quadrant3: 'lower right',
    Quadrant4: 'lower left',
  };
  // The engine's lists (web_api.cpp).
  const LIST = { penModes: 0, penStyles: 1, patterns: 2, colourEffects: 3, twistEffects: 4 };
  // A whole drawing's progress marks run from 0 to about this.
  const MARKS = 1208;
  const $ = (id) => document.getElementById(id);

  let engine = null;
  let api = null;
  let drawing = false;
  let stopPressed = false;
  let figureName = 'figure';
  let figures = 0;
  // The browser's turns during the last drawing: how many, and their time in ms.
  const turns = { count: 0, ms: 0 };
  const fields = [];   // input of each field number
  const boxes = [];    // checkbox of each box number

  // What the engine calls (web_platform.cpp, web_api.cpp).
  const page = {
    message(text, title, question) {
      text = text.replace(/\r\n?/g, '\n');
      if (question) return window.confirm(text);
      showMessage(text, title);
      return true;
    },
    // A slice of the drawing is done: show it, let the browser run, tell whether Stop came.
    async yieldToBrowser(rgba, width, height) {
      const start = performance.now();
      // The progress goes with the picture: a turn that shows neither changes nothing on the
      // page, and the browser paints nothing for it.
      if (rgba) {
        showPicture(rgba, width, height);
        showProgress();
      }
      await nextTask();
      turns.count += 1;
      turns.ms += performance.now() - start;
      const stop = stopPressed;
      stopPressed = false;
      return stop;
    },
    // The drawing's progress, many times a turn: kept, and shown with the picture.
    progress(mark) {
      progressMark = mark;
    },
    figureStarted() {
      figures += 1;
      page.progress(0);
    },
  };

  // The browser's turn: it paints and takes input, then the drawing goes on at once, as a
  // task of its own (a message to the page itself). scheduler.yield() would go on sooner, but
  // ahead of the clicks and the painting waiting for their turn.
  const channel = new MessageChannel();
  const waiting = [];
  channel.port1.onmessage = () => waiting.shift()();
  function nextTask() {
    return new Promise((resolve) => {
      waiting.push(resolve);
      channel.port2.postMessage(0);
    });
  }

  // The progress mark last given, until it is shown (null when it is).
  let progressMark = null;
  function showProgress() {
    if (progressMark === null) return;
    $('progress').value = Math.min(1, Math.max(0, progressMark / MARKS)) * 1000;
    $('progress-text').textContent = 'Drawing ' + Math.floor($('progress').value / 10) + '%' +
      (figures > 1 ? ' (figure ' + figures + ')' : '');
    progressMark = null;
  }

  function showMessage(text, title) {
    const box = document.createElement('div');
    box.className = 'message';
    box.setAttribute('role', 'alert');
    const ok = document.createElement('button');
    ok.type = 'button';
    ok.textContent = 'OK';
    ok.onclick = () => box.remove();
    const head = document.createElement('span');
    head.className = 'title';
    head.textContent = title || 'Curvana';
    const body = document.createElement('span');
    body.className = 'text';
    body.textContent = text;
    box.append(ok, head, body);
    $('messages').append(box);
  }

  function showPicture(rgba, width, height) {
    const canvas = $('picture');
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    const bytes = new Uint8ClampedArray(engine.HEAPU8.buffer, rgba, width * height * 4);
    canvas.getContext('2d').putImageData(new ImageData(bytes, width, height), 0, 0);
  }

  function showWholePicture() {
    showPicture(api.picture(), api.pictureWidth(), api.pictureHeight());
  }

  function fillList(select, list) {
    select.textContent = '';
    const count = api.listCount(list);
    for (let i = 0; i < count; i += 1) {
      select.add(new Option(api.listEntry(list, i), String(i)));
    }
  }

  function buildControls() {
    const rows = $('rows').tBodies[0];
    for (const [label, x] of ROWS) {
      const tr = rows.insertRow();
      const th = document.createElement('th');
      const inputs = [x, x + 1].map((field) => {
        const input = document.createElement('input');
        input.id = api.fieldName(field);
        input.className = 'field';
        input.size = 7;
        return input;
      });
      const name = document.createElement('label');
      name.htmlFor = inputs[0].id;
      name.textContent = label;
      th.append(name);
      tr.append(th);
      for (const input of inputs) tr.insertCell().append(input);
    }
    for (let field = 0; field < api.fieldCount(); field += 1) {
      const input = $(api.fieldName(field));
      fields[field] = input;
      input.addEventListener('input', () => api.setField(field, input.value));
    }
    for (let box = 0; box < api.boxCount(); box += 1) {
      const name = api.boxName(box);
      const label = document.createElement('label');
      const check = document.createElement('input');
      check.type = 'checkbox';
      check.id = 'chk' + name;
      check.addEventListener('change', () => api.setBox(box, check.checked ? 1 : 0));
      label.append(check, ' ' + (BOX_LABELS[name] || name));
      (name.startsWith('Quadrant') ? $('quadrants') : $('boxes')).append(label);
      boxes[box] = check;
    }
    const lists = [['lstPenMode', LIST.penModes], ['lstPenstyle', LIST.penStyles],
      ['lstPattern', LIST.patterns]];
    lists.forEach(([id, list]) => {
      fillList($(id), list);
      $(id).addEventListener('change', () => {
        api.select(list, Number($(id).value));
        showControls();
      });
    });
    for (let channel = 0; channel < 3; channel += 1) {
      const select = $('effect' + channel);
      fillList(select, LIST.colourEffects);
      select.addEventListener('change', () => api.setColourEffect(channel, Number(select.value)));
    }
    fillList($('twist'), LIST.twistEffects);
    $('twist').addEventListener('change', () => api.setTwistEffect(Number($('twist').value)));
  }

  // Every control as the engine holds it.
  function showControls() {
    fields.forEach((input, field) => { input.value = api.field(field); });
    boxes.forEach((check, box) => { check.checked = api.box(box) !== 0; });
    ['lstPenMode', 'lstPenstyle', 'lstPattern'].forEach((id, list) => {
      $(id).value = String(api.selected(list));
    });
    $('lstPattern').disabled = api.patternEnabled() === 0;
    for (let channel = 0; channel < 3; channel += 1) {
      $('effect' + channel).value = String(api.colourEffect(channel));
    }
    $('twist').value = String(api.twistEffect());
  }

  function setBusy(busy) {
    drawing = busy;
    document.body.classList.toggle('busy', busy);
    // The controls wait under a shield (body.busy #shield) that takes the clicks, and give up
    // the keyboard; disabling their fieldset, or making it inert, would restyle every control
    // and list entry in it, some milliseconds at the start of every drawing.
    if (busy && $('controls').contains(document.activeElement)) document.activeElement.blur();
    for (const id of ['draw', 'clean', 'save-png', 'save-svg', 'save-par']) $(id).disabled = busy;
    $('stop').disabled = !busy;
  }

  // The Draw button. Resolves when the drawing is done or stopped, with its time in ms.
  async function draw() {
    if (drawing) return null;
    setBusy(true);
    figures = 0;
    turns.count = 0;
    turns.ms = 0;
    stopPressed = false;
    $('status').textContent = 'Drawing';
    const start = performance.now();
    try {
      await api.draw();
    } finally {
      const ms = performance.now() - start;
      showWholePicture();
      showProgress();
      setBusy(false);
      $('progress-text').textContent = 'Drawn in ' + (ms / 1000).toFixed(2) + ' s';
      $('status').textContent = figureName;
      lastDrawMs = ms;
    }
    return lastDrawMs;
  }
  let lastDrawMs = null;

  // Opens a file by name and bytes as Load does; draws it when it was read.
  async function openFile(name, bytes) {
    if (drawing) return false;
    const data = bytes instanceof Uint8Array ? bytes : new TextEncoder().encode(bytes);
    const pointer = engine._malloc(data.length + 1);
    engine.HEAPU8.set(data, pointer);
    let read = 0;
    try {
      read = api.load(name, pointer, data.length);
    } finally {
      engine._free(pointer);
    }
    showControls();
    if (!read) return false;
    figureName = name.replace(/\.par$/i, '');
    $('status').textContent = figureName;
    updateLink();
    await draw();
    return true;
  }

  async function openExample(name) {
    const response = await fetch('examples/' + encodeURIComponent(name));
    if (!response.ok) {
      showMessage('Cannot load examples/' + name + ': ' + response.status, 'Curvana');
      return;
    }
    await openFile(name, new Uint8Array(await response.arrayBuffer()));
  }

  function download(name, blob) {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = name;
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
  }

  // The parameter file as base64url in the address's fragment: #par=...
  function encodeFigure(bytes) {
    let binary = '';
    for (const b of bytes) binary += String.fromCharCode(b);
    return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }
  function decodeFigure(code) {
    const binary = atob(code.replace(/-/g, '+').replace(/_/g, '/'));
    return Uint8Array.from(binary, (c) => c.charCodeAt(0));
  }
  function figureLink() {
    const address = location.href.replace(/#.*$/, '');
    return address + '#par=' + encodeFigure(api.parameterFile());
  }
  function updateLink() {
    $('link').href = figureLink();
  }

  function connect() {
    const wrap = (name, result, args) => engine.cwrap(name, result, args);
    api = {
      start: wrap('cv_start', 'number', ['number', 'number']),
      fieldCount: wrap('cv_field_count', 'number', []),
      fieldName: wrap('cv_field_name', 'string', ['number']),
      field: wrap('cv_field', 'string', ['number']),
      setField: wrap('cv_set_field', null, ['number', 'string']),
      boxCount: wrap('cv_box_count', 'number', []),
      boxName: wrap('cv_box_name', 'string', ['number']),
      box: wrap('cv_box', 'number', ['number']),
      setBox: wrap('cv_set_box', null, ['number', 'number']),
      listCount: wrap('cv_list_count', 'number', ['number']),
      listEntry: wrap('cv_list_entry', 'string', ['number', 'number']),
      selected: wrap('cv_selected', 'number', ['number']),
      select: wrap('cv_select', null, ['number', 'number']),
      patternEnabled: wrap('cv_pattern_enabled', 'number', []),
      colourEffect: wrap('cv_colour_effect', 'number', ['number']),
      setColourEffect: wrap('cv_set_colour_effect', null, ['number', 'number']),
      twistEffect: wrap('cv_twist_effect', 'number', []),
      setTwistEffect: wrap('cv_set_twist_effect', null, ['number']),
      load: wrap('cv_load', 'number', ['string', 'number', 'number']),
      draw: () => engine.ccall('cv_draw', null, [], [], { async: true }),
      clean: wrap('cv_clean', null, []),
      picture: wrap('cv_picture', 'number', []),
      pictureWidth: wrap('cv_picture_width', 'number', []),
      pictureHeight: wrap('cv_picture_height', 'number', []),
      // The bytes of the parameter file (Latin-1 lines).
      parameterFile: () => {
        const pointer = engine._cv_parameter_file();
        return engine.HEAPU8.slice(pointer, pointer + engine._cv_text_length());
      },
      svg: wrap('cv_svg', 'string', []),
    };
  }

  function wireCommands() {
    $('controls').addEventListener('focusin', (event) => {
      if (drawing) event.target.blur();
    });
    $('parameters').addEventListener('submit', (event) => {
      event.preventDefault();
      updateLink();
      draw();
    });
    $('stop').addEventListener('click', () => { stopPressed = true; });
    $('clean').addEventListener('click', () => {
      api.clean();
      showWholePicture();
    });
    $('example').addEventListener('change', () => {
      const name = $('example').value;
      if (name) openExample(name);
    });
    $('open').addEventListener('change', async () => {
      const file = $('open').files[0];
      $('open').value = '';
      if (file) await openFile(file.name, new Uint8Array(await file.arrayBuffer()));
    });
    $('save-png').addEventListener('click', () => {
      $('picture').toBlob((blob) => download(figureName + '.png', blob), 'image/png');
    });
    $('save-svg').addEventListener('click', () => {
      const svg = api.svg();
      if (svg) download(figureName + '.svg', new Blob([svg], { type: 'image/svg+xml' }));
    });
    $('save-par').addEventListener('click', () => {
      download(figureName + '.PAR', new Blob([api.parameterFile()], { type: 'text/plain' }));
    });
    $('link').addEventListener('click', updateLink);
    $('link').addEventListener('focus', updateLink);
    // A file dropped anywhere on the page.
    document.addEventListener('dragover', (event) => {
      event.preventDefault();
      document.body.classList.add('dropping');
    });
    document.addEventListener('dragleave', () => document.body.classList.remove('dropping'));
    document.addEventListener('drop', async (event) => {
      event.preventDefault();
      document.body.classList.remove('dropping');
      const file = event.dataTransfer.files[0];
      if (file) await openFile(file.name, new Uint8Array(await file.arrayBuffer()));
    });
  }

  async function fillExamples() {
    try {
      const response = await fetch('examples/examples.json');
      for (const name of await response.json()) {
        $('example').add(new Option(name.replace(/\.par$/i, ''), name));
      }
    } catch (error) {
      showMessage('No examples: ' + error, 'Curvana');
    }
  }

  async function start() {
    engine = await createCurvana({ page });
    connect();
    const canvas = $('picture');
    api.start(canvas.width, canvas.height);
    buildControls();
    showControls();
    wireCommands();
    showWholePicture();
    await fillExamples();
    $('controls').disabled = false;
    setBusy(false);
    $('status').textContent = 'Ready';
    // A link that carries a figure draws it.
    const match = /#par=([A-Za-z0-9_-]+)/.exec(location.hash);
    if (match) await openFile('link.PAR', decodeFigure(match[1]));
  }

  // For the browser test: the page's own commands, and whether a drawing runs.
  window.curvanaPage = {
    ready: null,
    draw: () => draw(),
    get drawing() { return drawing; },
    get lastDrawMs() { return lastDrawMs; },
    get turns() { return { ...turns }; },
    messages: () => [...document.querySelectorAll('#messages .message .text')].map((m) => m.textContent),
    figureLink: () => figureLink(),
    svg: () => api.svg(),
    parameterFile: () => Array.from(api.parameterFile()),
  };
  window.curvanaPage.ready = start();
})();
