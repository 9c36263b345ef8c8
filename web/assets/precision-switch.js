// SPDX-License-Identifier: MIT
// The high-precision switch: a 20 × 20 toggle whose change plays over one second at 30 frames a second.

import { element } from "./dom.js";

const SIZE = 20;
const FRAMES = 30;
const FRAME_MS = 1000 / FRAMES;
const OFF_COLOUR = "#464646";
const ON_COLOUR = "#c8c7c0";

export class PrecisionSwitch {
  constructor({ onToggle, onHint }) {
    this.element = element("button", "precision-switch");
    this.element.type = "button";
    this.element.setAttribute("role", "switch");
    this.element.setAttribute("aria-label", "High Precision");
    this.element.setAttribute("aria-checked", "false");
    this.canvas = element("canvas");
    this.element.append(this.canvas);
    this.on = false;
    this.progress = 0;
    this.timer = null;
    this.element.addEventListener("click", onToggle);
    this.element.addEventListener("mouseenter", () => onHint("High Precision"));
    this.element.addEventListener("mouseleave", () => onHint(null));
    this.draw();
  }

  set(on) {
    if (on === this.on) return;
    this.on = on;
    this.element.setAttribute("aria-checked", String(on));
    this.element.classList.toggle("on", on);
    if (this.timer === null) this.timer = setInterval(() => this.step(), FRAME_MS);
  }

  step() {
    const target = this.on ? 1 : 0;
    this.progress = Math.min(1, Math.max(0, this.progress + (target > this.progress ? 1 : -1) / FRAMES));
    if (this.progress === target) {
      clearInterval(this.timer);
      this.timer = null;
    }
    this.draw();
  }

  // A ring that fills clockwise and a dot that grows as the switch turns on.
  draw() {
    const ratio = window.devicePixelRatio || 1;
    if (this.canvas.width !== SIZE * ratio) {
      this.canvas.width = this.canvas.height = SIZE * ratio;
    }
    const g = this.canvas.getContext("2d");
    g.setTransform(ratio, 0, 0, ratio, 0, 0);
    g.clearRect(0, 0, SIZE, SIZE);
    const eased = 0.5 - Math.cos(Math.PI * this.progress) / 2;
    const centre = SIZE / 2;
    g.lineWidth = 1.5;
    g.strokeStyle = OFF_COLOUR;
    g.beginPath();
    g.arc(centre, centre, 7, 0, 2 * Math.PI);
    g.stroke();
    if (eased > 0) {
      g.strokeStyle = ON_COLOUR;
      g.beginPath();
      g.arc(centre, centre, 7, -Math.PI / 2, -Math.PI / 2 + eased * 2 * Math.PI);
      g.stroke();
      g.fillStyle = ON_COLOUR;
      g.beginPath();
      g.arc(centre, centre, 3.5 * eased, 0, 2 * Math.PI);
      g.fill();
    }
  }
}
