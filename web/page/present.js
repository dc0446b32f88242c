// SPDX-License-Identifier: MIT
// How a frame reaches the page, inside the game's module: the game's 16-bit
// screen is handed to WebGL as it lies in the game's memory, one RGB565
// texture drawn as one quad with nearest sampling, so no frame is converted
// in WebAssembly or copied pixel by pixel through JavaScript. The shader
// widens the 5- and 6-bit levels with the table the layer learnt from SDL's
// own blit, so the canvas holds the desktop's 8-bit colours exactly. Where
// the browser has no WebGL the layer draws the frame through SDL's 2D
// canvas, as before. The page draws at most 60 frames a second: a faster
// display skips frames, and the game's 100 ticks a second go on regardless.
(function() {
    var VERTEX = [
        'attribute vec2 corner;',
        'uniform vec2 extent;',
        'varying vec2 at;',
        'void main() {',
        '    at = corner * extent;',
        '    gl_Position = vec4(corner.x * 2.0 - 1.0, 1.0 - corner.y * 2.0, 0.0, 1.0);',
        '}'].join('\n');
    var FRAGMENT = [
        '#ifdef GL_FRAGMENT_PRECISION_HIGH',
        'precision highp float;',
        '#else',
        'precision mediump float;',
        '#endif',
        'uniform sampler2D screen;',
        'uniform sampler2D widening;',
        'varying vec2 at;',
        'void main() {',
        '    vec3 levels = floor(texture2D(screen, at).rgb * vec3(31.0, 63.0, 31.0) + 0.5);',
        '    gl_FragColor = vec4(texture2D(widening, vec2((levels.r + 0.5) / 64.0, 0.5)).r,',
        '                        texture2D(widening, vec2((levels.g + 0.5) / 64.0, 0.5)).g,',
        '                        texture2D(widening, vec2((levels.b + 0.5) / 64.0, 0.5)).b, 1.0);',
        '}'].join('\n');

    // null until the first frame, false for a page without WebGL.
    var state = null;

    function compile(gl, type, source) {
        var shader = gl.createShader(type);
        gl.shaderSource(shader, source);
        gl.compileShader(shader);
        if (!gl.getShaderParameter(shader, gl.COMPILE_STATUS)) {
            throw new Error('cargotte: shader: ' + gl.getShaderInfoLog(shader));
        }
        return shader;
    }

    // Programs, textures and the quad for a frame of that size, on a
    // context new or restored after a loss.
    function build(gl, pitch, width, height, widening) {
        var program = gl.createProgram();
        gl.attachShader(program, compile(gl, gl.VERTEX_SHADER, VERTEX));
        gl.attachShader(program, compile(gl, gl.FRAGMENT_SHADER, FRAGMENT));
        gl.linkProgram(program);
        if (!gl.getProgramParameter(program, gl.LINK_STATUS)) {
            throw new Error('cargotte: shader program: ' + gl.getProgramInfoLog(program));
        }
        gl.useProgram(program);
        var quad = gl.createBuffer();
        gl.bindBuffer(gl.ARRAY_BUFFER, quad);
        gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([0, 0, 1, 0, 0, 1, 1, 1]), gl.STATIC_DRAW);
        var corner = gl.getAttribLocation(program, 'corner');
        gl.enableVertexAttribArray(corner);
        gl.vertexAttribPointer(corner, 2, gl.FLOAT, false, 0, 0);

        function texture(unit) {
            var made = gl.createTexture();
            gl.activeTexture(gl.TEXTURE0 + unit);
            gl.bindTexture(gl.TEXTURE_2D, made);
            gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
            gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
            gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
            gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
            return made;
        }
        // The widening table as one row of 64 texels: red, green and blue
        // of each level.
        texture(1);
        var table = new Uint8Array(64 * 4);
        for (var i = 0; i < 64; i++) {
            var wide = HEAPU32[(widening >> 2) + i];
            table[i * 4] = (wide >> 16) & 255;
            table[i * 4 + 1] = (wide >> 8) & 255;
            table[i * 4 + 2] = wide & 255;
            table[i * 4 + 3] = 255;
        }
        gl.pixelStorei(gl.UNPACK_ALIGNMENT, 1);
        gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, 64, 1, 0, gl.RGBA, gl.UNSIGNED_BYTE, table);
        gl.uniform1i(gl.getUniformLocation(program, 'widening'), 1);
        // The screen: a row of the texture is a row of the game's memory,
        // padding and all, of which the quad shows only the screen.
        texture(0);
        var across = pitch >> 1;
        gl.pixelStorei(gl.UNPACK_ALIGNMENT, 2);
        gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGB, across, height, 0, gl.RGB, gl.UNSIGNED_SHORT_5_6_5, null);
        gl.uniform1i(gl.getUniformLocation(program, 'screen'), 0);
        gl.uniform2f(gl.getUniformLocation(program, 'extent'), width / across, 1);
        gl.viewport(0, 0, width, height);
        gl.disable(gl.BLEND);
        gl.disable(gl.DITHER);
        return {pitch: pitch, width: width, height: height, view: null};
    }

    function context(canvas) {
        var attributes = {alpha: false, antialias: false, depth: false, stencil: false,
                          // The frame stays readable (toDataURL, the tests).
                          preserveDrawingBuffer: true};
        try {
            return canvas.getContext('webgl', attributes);
        } catch (e) {
            return null;
        }
    }

    // A canvas that once had a WebGL context never gives a 2D one: whether
    // WebGL draws the game is tried on a canvas of its own first.
    function start(canvas, pitch, width, height, widening) {
        var probe = context(document.createElement('canvas'));
        if (!probe) {
            return false;
        }
        try {
            build(probe, pitch, width, height, widening);
        } catch (e) {
            console.warn(String(e));
            return false;
        } finally {
            var lose = probe.getExtension('WEBGL_lose_context');
            if (lose) {
                lose.loseContext();
            }
        }
        var gl = context(canvas);
        if (!gl) {
            return false;
        }
        var started = {gl: gl, frame: null, lost: false};
        canvas.addEventListener('webglcontextlost', function(e) {
            // Asks for the context back; until then frames are not shown.
            e.preventDefault();
            started.lost = true;
            started.frame = null;
        });
        canvas.addEventListener('webglcontextrestored', function() { started.lost = false; });
        return started;
    }

    // Called by the layer's flip with the screen's address in the game's
    // memory and the layer's widening table: 1 when the frame is on the
    // canvas (or the context is lost for now), 0 to have SDL draw it.
    Module.cargottePresent = function(pixels, pitch, width, height, widening) {
        if (state === null) {
            state = start(Module.canvas, pitch, width, height, widening);
        }
        if (state === false) {
            return 0;
        }
        var gl = state.gl;
        if (state.lost) {
            return 1;
        }
        var frame = state.frame;
        if (!frame || frame.pitch !== pitch || frame.width !== width || frame.height !== height) {
            if (Module.canvas.width !== width || Module.canvas.height !== height) {
                Module.canvas.width = width;
                Module.canvas.height = height;
            }
            try {
                frame = state.frame = build(gl, pitch, width, height, widening);
            } catch (e) {
                // The context went while it was being set up: the frames
                // come back when it does. A canvas that had WebGL cannot
                // fall back to SDL's 2D drawing.
                console.warn(String(e));
                return 1;
            }
        }
        // A view of the game's memory, made again only when the memory grew
        // (a new buffer) or the screen moved.
        if (!frame.view || frame.view.buffer !== HEAPU16.buffer || frame.at !== pixels) {
            frame.view = new Uint16Array(HEAPU16.buffer, pixels, (pitch >> 1) * height);
            frame.at = pixels;
        }
        gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, 0, pitch >> 1, height, gl.RGB, gl.UNSIGNED_SHORT_5_6_5,
                         frame.view);
        gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
        return 1;
    };

    // The page's wait for its next frame: the display's next animation frame
    // that is at least a sixtieth of a second after the last frame drawn. The
    // time owed moves on by a whole sixtieth per frame drawn, so that a 60 Hz
    // display's jitter skips none and a 90 or 144 Hz one averages 60; after
    // a long gap (a hidden page, a slow frame) it starts again from now.
    var INTERVAL = 1000 / 60;
    var SLACK = 2; // ms early that still counts as on time
    var lastDrawn = null;
    Module.cargotteNextFrame = function() {
        return new Promise(function(resolve) {
            function at(time) {
                if (lastDrawn !== null && time - lastDrawn < INTERVAL - SLACK) {
                    requestAnimationFrame(at);
                    return;
                }
                lastDrawn = lastDrawn !== null && time - lastDrawn < 2 * INTERVAL ? lastDrawn + INTERVAL : time;
                resolve();
            }
            requestAnimationFrame(at);
        });
    };
})();
