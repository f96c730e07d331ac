// The window's unit: its controls stand and its drawing is made in twips, 15 to a CSS pixel.
export const TWIPS_PER_PIXEL = 15; // 1440 twips to the inch, 96 CSS pixels to the inch
// A CSS pixel is a pixel of the window at its 96 to the inch.
export const PIXELS_PER_TWIP = 1 / TWIPS_PER_PIXEL;

export const px = (twips) => `${twips / TWIPS_PER_PIXEL}px`;
