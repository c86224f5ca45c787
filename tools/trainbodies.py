#!/usr/bin/python3
"""Trains the body finder's network: a small fully convolutional net that says, for each pixel
of a scene, how likely it lies on a resistor's body (not its leads). Written as ONNX for
OpenCV's dnn module, which the reader runs it with; torch is needed here only.

Trained on the microscope photos (the only shared source whose licence allows it), each body
where tools/bodyboxes found it, and on scenes made from them: each body cut out and pasted, with
leads, onto other photos' desks and onto drawn ones (paper, a light box inside a dark frame with
round lamp reflections, wood, a cutting mat, cloth, a hand), at any angle and from a twelfth of
the frame to most of it; every sample under another white balance, exposure, gamma, saturation,
blur, noise and JPEG quality. Each sample is drawn from (seed, index) and the weights start
from the seed, trained on a fixed number of threads: the same data and seed give the same file.

  trainbodies.py BOXES PHOTOS --out FILE [--stamp FILE --commit C] [--seed N] [--steps N]
                 [--exclude-fold K]

BOXES: what tools/bodyboxes wrote (file, box, photo size, fold). --exclude-fold leaves one fold
of values out (to measure the reader on it out of sample). --stamp writes what the network was
trained on: the data, the commit, the seed and the network's own digest.
"""
import argparse
import csv
import hashlib
import math
import os
import sys

import cv2
import numpy as np
import torch
import torch.nn as nn
import torch.nn.functional as F

TILE_H, TILE_W = 160, 224  # training tiles, in the network's input pixels
SIDE = 320  # the reader gives the network the scene at this many pixels on its longer side


def log(*args):
    print(*args, file=sys.stderr, flush=True)


# The network -----------------------------------------------------------------------------------


def block(cin, cout):
    return nn.Sequential(
        nn.Conv2d(cin, cout, 3, padding=1, bias=False), nn.BatchNorm2d(cout), nn.ReLU(inplace=True),
        nn.Conv2d(cout, cout, 3, padding=1, bias=False), nn.BatchNorm2d(cout), nn.ReLU(inplace=True))


class BodyNet(nn.Module):
    """A U-Net, five levels deep; its answer has half the input's resolution. Input: BGR, 0 to 1
    less 0.5; height and width multiples of 32."""

    def __init__(self):
        super().__init__()
        c = [16, 24, 32, 48, 64]
        self.stem = nn.Sequential(
            nn.Conv2d(3, c[0], 3, stride=2, padding=1, bias=False), nn.BatchNorm2d(c[0]),
            nn.ReLU(inplace=True), nn.Conv2d(c[0], c[0], 3, padding=1, bias=False),
            nn.BatchNorm2d(c[0]), nn.ReLU(inplace=True))
        self.down = nn.ModuleList([block(c[i], c[i + 1]) for i in range(4)])
        self.up = nn.ModuleList([block(c[i + 1] + c[i], c[i]) for i in range(4)])
        self.head = nn.Conv2d(c[0], 1, 1)

    def forward(self, x):
        skips = [self.stem(x)]
        for d in self.down:
            skips.append(d(F.max_pool2d(skips[-1], 2)))
        y = skips[-1]
        for i in reversed(range(4)):
            y = F.interpolate(y, scale_factor=2.0, mode='nearest')
            y = self.up[i](torch.cat([y, skips[i]], 1))
        return self.head(y)


# The samples -----------------------------------------------------------------------------------


def rounded_box_mask(shape, centre, length, thick, angle_deg):
    """A body's silhouette: its box with rounded ends, 1 inside (float32)."""
    mask = np.zeros(shape, np.uint8)
    r = max(1.0, thick * 0.35)
    a = math.radians(angle_deg)
    ux, uy = math.cos(a), math.sin(a)
    vx, vy = -uy, ux
    half_l, half_t = length / 2, thick / 2
    pts = []
    # The outline, its corners rounded, in 1/8 pixel steps for smooth edges.
    for cx, cy, start in ((half_l - r, half_t - r, 0), (-half_l + r, half_t - r, 90),
                          (-half_l + r, -half_t + r, 180), (half_l - r, -half_t + r, 270)):
        for k in range(7):
            t = math.radians(start + k * 15)
            px, py = cx + r * math.cos(t), cy + r * math.sin(t)
            pts.append((centre[0] + px * ux + py * vx, centre[1] + px * uy + py * vy))
    poly = np.round(np.array(pts) * 8).astype(np.int32)
    cv2.fillPoly(mask, [poly], 1, lineType=cv2.LINE_AA, shift=3)
    return mask.astype(np.float32)


class Photos:
    """The labelled photos, each with its body's box, scaled so their longer side is SIDE."""

    def __init__(self, boxes, folder, exclude_fold):
        self.items = []
        with open(boxes, newline='') as f:
            for row in csv.DictReader(f):
                if exclude_fold is not None and int(row['fold']) == exclude_fold:
                    continue
                length, thick = float(row['length']), float(row['thickness'])
                w, h = int(row['width']), int(row['height'])
                # Boxes that read the value right but are no body's outline: the whole frame read
                # as a close-up, or a box far off a body's proportions.
                aspect = length / max(1.0, thick)
                if length > 0.7 * max(w, h) or aspect < 2.0 or aspect > 5.5:
                    continue
                image = cv2.imread(os.path.join(folder, row['file']), cv2.IMREAD_COLOR)
                if image is None:
                    continue
                k = SIDE / max(image.shape[:2])
                image = cv2.resize(image, None, fx=k, fy=k, interpolation=cv2.INTER_AREA)
                box = ((float(row['cx']) + 0.5) * k - 0.5, (float(row['cy']) + 0.5) * k - 0.5,
                       length * k, thick * k, float(row['angle']))
                self.items.append((image, box))
        if not self.items:
            raise SystemExit('trainbodies: no usable boxes in ' + boxes)

    def body_strip(self, i):
        """The body of photo i straightened: a strip along its axis, and its silhouette."""
        image, (cx, cy, length, thick, angle) = self.items[i]
        lw, th = int(round(length * 1.04)) + 2, int(round(thick * 1.02)) + 2
        m = cv2.getRotationMatrix2D((cx, cy), angle, 1.0)
        m[0, 2] += lw / 2 - cx
        m[1, 2] += th / 2 - cy
        strip = cv2.warpAffine(image, m, (lw, th), flags=cv2.INTER_LINEAR,
                               borderMode=cv2.BORDER_REPLICATE)
        alpha = rounded_box_mask((th, lw), (lw / 2 - 0.5, th / 2 - 0.5), length, thick, 0)
        return strip, alpha

    def desk(self, i, rng, shape):
        """A piece of photo i away from its body (its leads may show), filling `shape`."""
        image, (cx, cy, length, thick, angle) = self.items[i]
        h, w = image.shape[:2]
        body = cv2.boxPoints(((cx, cy), (length * 1.3, thick * 1.6), angle))
        x0, y0 = body.min(0)
        x1, y1 = body.max(0)
        pieces = [(0, 0, int(x0), h), (int(x1), 0, w, h), (0, 0, w, int(y0)), (0, int(y1), w, h)]
        pieces = [p for p in pieces if p[2] - p[0] >= 24 and p[3] - p[1] >= 24]
        if not pieces:
            return None
        a, b, c, d = pieces[rng.integers(len(pieces))]
        piece = image[b:d, a:c]
        if rng.random() < 0.5:
            piece = piece[:, ::-1]
        return cv2.resize(piece, (shape[1], shape[0]), interpolation=cv2.INTER_LINEAR)


def noise_field(rng, shape, scale):
    """Smooth noise, about -1 to 1, varying over `scale` pixels."""
    sh, sw = max(2, shape[0] // scale + 2), max(2, shape[1] // scale + 2)
    small = rng.standard_normal((sh, sw)).astype(np.float32)
    return cv2.resize(small, (shape[1], shape[0]), interpolation=cv2.INTER_CUBIC)


def drawn_desk(rng, shape):
    """A desk drawn from nothing: plain, wood, a cutting mat, ruled paper, cloth or a hand."""
    h, w = shape
    kind = rng.integers(6)
    base = rng.uniform(20, 240, 3)
    if rng.random() < 0.5:  # mostly grey-ish: paper, cloth, desks
        base = base.mean() + (base - base.mean()) * 0.3
    img = np.ones((h, w, 3), np.float32) * base
    img += noise_field(rng, shape, 60)[..., None] * rng.uniform(0, 25)
    if kind == 1:  # wood: stripes along one direction with a grain
        angle = rng.uniform(0, math.pi)
        yy, xx = np.mgrid[0:h, 0:w].astype(np.float32)
        t = xx * math.cos(angle) + yy * math.sin(angle)
        grain = np.sin(t / rng.uniform(1.5, 6) + noise_field(rng, shape, 40) * 3)
        img += grain[..., None] * rng.uniform(8, 30) * np.array([0.8, 1.0, 1.2])
    elif kind == 2:  # a cutting mat or ruled paper: lines
        step = int(rng.integers(12, 60))
        colour = np.clip(base + rng.uniform(-120, 120, 3), 0, 255)
        thick = int(rng.integers(1, 3))
        for x in range(int(rng.integers(step)), w, step):
            cv2.line(img, (x, 0), (x, h), colour.tolist(), thick)
        if rng.random() < 0.6:
            for y in range(int(rng.integers(step)), h, step):
                cv2.line(img, (0, y), (w, y), colour.tolist(), thick)
    elif kind == 3:  # cloth: fine texture
        img += rng.standard_normal((h, w, 1)).astype(np.float32) * rng.uniform(3, 15)
    elif kind == 4:  # a hand: skin in a large soft blob
        skin = np.array([rng.uniform(60, 170), rng.uniform(100, 200), rng.uniform(150, 240)])
        blob = noise_field(rng, shape, max(8, min(h, w) // 2)) > rng.uniform(-0.3, 0.5)
        img[blob] = skin + noise_field(rng, shape, 30)[blob][..., None] * 12
    return img


def add_field(rng, img):
    """A sheet of paper or a light box on the desk: a field unlike the frame around it, perhaps
    with bright round lamp reflections."""
    h, w = img.shape[:2]
    fw, fh = int(w * rng.uniform(0.4, 0.95)), int(h * rng.uniform(0.4, 0.95))
    x, y = int(rng.integers(0, w - fw + 1)), int(rng.integers(0, h - fh + 1))
    white = rng.random() < 0.7
    colour = rng.uniform(200, 250) if white else rng.uniform(10, 40)
    img[y:y + fh, x:x + fw] = colour + rng.uniform(-8, 8, 3)
    img[y:y + fh, x:x + fw] += noise_field(rng, (fh, fw), 50)[..., None] * 6
    for _ in range(int(rng.integers(0, 3))):
        cx, cy = rng.uniform(x, x + fw), rng.uniform(y, y + fh)
        r = rng.uniform(4, 30)
        yy, xx = np.mgrid[0:h, 0:w].astype(np.float32)
        glow = np.clip(1.3 - np.hypot(xx - cx, yy - cy) / r, 0, 1)[..., None]
        img[:] = img * (1 - glow) + 255 * glow
    return (x, y, fw, fh)


def draw_leads(rng, img, centre, length, thick, angle):
    """A lead from each end of the body: straight on, or bent; silver with a highlight."""
    a = math.radians(angle)
    ux, uy = math.cos(a), math.sin(a)
    width = max(1, int(round(thick * rng.uniform(0.1, 0.22))))
    grey = rng.uniform(110, 230)
    colour = (grey * rng.uniform(0.9, 1.05), grey, grey * rng.uniform(0.95, 1.1))
    reach = max(img.shape) * rng.uniform(0.1, 1.2)
    for sign in (-1, 1):
        start = (centre[0] + sign * ux * length / 2, centre[1] + sign * uy * length / 2)
        pts = [start]
        if rng.random() < 0.4:  # bent at a right angle a little way out
            out = rng.uniform(0.05, 0.4) * length
            corner = (start[0] + sign * ux * out, start[1] + sign * uy * out)
            turn = rng.choice([-1, 1])
            pts += [corner, (corner[0] - turn * uy * reach, corner[1] + turn * ux * reach)]
        else:
            bend = rng.uniform(-0.3, 0.3)
            pts.append((start[0] + sign * reach * (ux - bend * uy),
                        start[1] + sign * reach * (uy + bend * ux)))
        poly = np.round(np.array(pts) * 8).astype(np.int32)
        cv2.polylines(img, [poly], False, colour, width, cv2.LINE_AA, shift=3)
        if width >= 2:
            cv2.polylines(img, [poly], False, (250, 250, 250), 1, cv2.LINE_AA, shift=3)


def add_clutter(rng, img, avoid):
    """Something else on the desk: a coin, a dark block, a loose lead."""
    h, w = img.shape[:2]
    for _ in range(int(rng.integers(0, 3))):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        if avoid[min(h - 1, int(y)), min(w - 1, int(x))] > 0:
            continue
        size = rng.uniform(6, 40)
        kind = rng.integers(3)
        colour = rng.uniform(0, 255, 3).tolist()
        if kind == 0:
            cv2.circle(img, (int(x), int(y)), int(size), colour, -1, cv2.LINE_AA)
        elif kind == 1:
            box = cv2.boxPoints(((x, y), (size * 1.5, size), rng.uniform(0, 180)))
            cv2.fillPoly(img, [box.astype(np.int32)], (rng.uniform(10, 50),) * 3)
        else:
            end = (int(x + rng.uniform(-80, 80)), int(y + rng.uniform(-80, 80)))
            cv2.line(img, (int(x), int(y)), end, (190, 190, 195), int(rng.integers(1, 4)),
                     cv2.LINE_AA)


def photometric(rng, img):
    """Another camera: white balance, exposure, gamma, saturation, blur, noise, JPEG."""
    lin = (np.clip(img, 0, 255) / 255.0) ** 2.2
    lin *= rng.uniform(0.55, 1.6, 3) * math.exp(rng.uniform(-0.9, 0.7))
    lin = np.clip(lin, 0, 1)
    out = lin ** (1 / 2.2 * rng.uniform(0.75, 1.3)) * 255
    grey = out.mean(axis=2, keepdims=True)
    out = grey + (out - grey) * rng.uniform(0.3, 1.6)
    sigma = rng.choice([0, 0, rng.uniform(0.3, 1.0), rng.uniform(1.0, 2.5)])
    if sigma > 0:
        out = cv2.GaussianBlur(out, (0, 0), sigma)
    out += rng.standard_normal(out.shape).astype(np.float32) * rng.uniform(0, 7)
    out = np.clip(out, 0, 255).astype(np.uint8)
    if rng.random() < 0.7:
        ok, jpeg = cv2.imencode('.jpg', out, [cv2.IMWRITE_JPEG_QUALITY, int(rng.integers(30, 96))])
        out = cv2.imdecode(jpeg, cv2.IMREAD_COLOR)
    return out


def real_sample(photos, i, rng):
    """Photo i turned, scaled and moved at random, its body's silhouette beside it."""
    image, (cx, cy, length, thick, angle) = photos.items[i]
    mask = rounded_box_mask(image.shape[:2], (cx, cy), length, thick, angle)
    turn = rng.uniform(0, 360)
    zoom = math.exp(rng.uniform(math.log(0.35), math.log(1.6)))
    shift = 0.3
    if rng.random() < 0.15:
        # A close-up: the body fills the frame along its length, or more.
        zoom = TILE_W * rng.uniform(0.9, 2.0) / length
        turn = rng.uniform(-15, 15) + angle + rng.choice([0, 180])
        shift = 0.1
    m = cv2.getRotationMatrix2D((cx, cy), turn, zoom)
    m[0, 2] += TILE_W / 2 - cx + rng.uniform(-shift, shift) * TILE_W
    m[1, 2] += TILE_H / 2 - cy + rng.uniform(-shift, shift) * TILE_H
    img = cv2.warpAffine(image, m, (TILE_W, TILE_H), flags=cv2.INTER_LINEAR,
                         borderMode=cv2.BORDER_REFLECT)
    # Reflected at the photo's edges, the body may show twice: both are bodies.
    target = cv2.warpAffine(mask, m, (TILE_W, TILE_H), flags=cv2.INTER_LINEAR,
                            borderMode=cv2.BORDER_REFLECT)
    return img.astype(np.float32), target


# The colour code's paints (BGR), roughly: what a drawn body's bands are painted with.
PAINTS = [(20, 20, 20), (30, 60, 110), (40, 40, 200), (30, 120, 240), (40, 210, 240),
          (60, 150, 40), (200, 90, 30), (160, 60, 130), (128, 128, 128), (240, 240, 240),
          (60, 160, 200), (190, 190, 190)]


def drawn_body(rng):
    """A body drawn from nothing, as a strip and its silhouette: a paint of any colour, shaded as a
    cylinder, three to six bands, perhaps wider at the caps."""
    length = int(rng.integers(120, 300))
    thick = int(length / rng.uniform(2.4, 4.0))
    kind = rng.integers(4)
    if kind == 0:  # beige, tan, pink
        paint = np.array([rng.uniform(90, 200), rng.uniform(130, 215), rng.uniform(170, 245)])
    elif kind == 1:  # light or dark blue, teal
        paint = np.array([rng.uniform(150, 250), rng.uniform(100, 200), rng.uniform(20, 120)])
    else:
        paint = rng.uniform(30, 240, 3)
    strip = np.ones((thick, length, 3), np.float32) * paint
    across = np.linspace(-1, 1, thick, dtype=np.float32)
    shade = 1 - rng.uniform(0.1, 0.5) * across ** 2 + rng.uniform(-0.2, 0.2) * across
    count = int(rng.integers(3, 7))
    at = rng.uniform(0.15, 0.25) * length
    width = length * rng.uniform(0.05, 0.09)
    step = (length * rng.uniform(0.55, 0.7) - width) / max(1, count - 1)
    for k in range(count):
        x = at + k * step + (length * rng.uniform(0.03, 0.08) if k == count - 1 else 0)
        colour = np.array(PAINTS[int(rng.integers(len(PAINTS)))]) + rng.uniform(-15, 15, 3)
        strip[:, int(x):int(x + width)] = colour
    strip *= shade[:, None, None]
    if rng.random() < 0.5:  # a highlight along it
        row = int(thick * rng.uniform(0.2, 0.45))
        strip[row:row + max(1, thick // 10)] = strip[row:row + max(1, thick // 10)] * 0.4 + 150
    alpha = rounded_box_mask((thick, length), (length / 2 - 0.5, thick / 2 - 0.5), length, thick,
                             0)
    if rng.random() < 0.5:  # wider caps: a dog bone
        waist = rounded_box_mask((thick, length), (length / 2 - 0.5, thick / 2 - 0.5),
                                 length * 0.6, thick * 0.8, 0)
        ends = np.ones_like(alpha)
        ends[int(thick * 0.1):thick - int(thick * 0.1), int(length * 0.28):int(length * 0.72)] = 0
        alpha = alpha * np.maximum(ends, waist)
    return np.clip(strip, 0, 255).astype(np.uint8), alpha


def repainted(rng, strip):
    """The body in another paint: its colours scaled channel by channel (the bands with it)."""
    gains = rng.uniform(0.7, 1.4, 3)
    return np.clip(strip.astype(np.float32) * gains, 0, 255).astype(np.uint8)


def pasted_sample(photos, i, rng):
    """The body of photo i pasted with leads onto another photo's desk or a drawn one."""
    n = len(photos.items)
    shape = (TILE_H, TILE_W)
    img = None
    if rng.random() < 0.45:
        img = photos.desk(int(rng.integers(n)), rng, shape)
    img = drawn_desk(rng, shape) if img is None else img.astype(np.float32)
    if rng.random() < 0.5:
        add_field(rng, img)
    if rng.random() < 0.2:
        strip, alpha = drawn_body(rng)
    else:
        strip, alpha = photos.body_strip(i)
        if rng.random() < 0.5:
            strip = repainted(rng, strip)
    # The body's length: a twelfth of the frame's width (as the reader gets it) to most of it.
    frame = SIDE * rng.uniform(0.6, 1.0)
    length = frame * math.exp(rng.uniform(math.log(1 / 12), math.log(0.8)))
    zoom = length / strip.shape[1]
    thick = strip.shape[0] * zoom * rng.uniform(0.85, 1.15)
    angle = rng.uniform(0, 360)
    centre = (rng.uniform(0.15, 0.85) * TILE_W, rng.uniform(0.15, 0.85) * TILE_H)
    draw_leads(rng, img, centre, length * 0.97, thick, angle)
    # The strip's pixels onto the scene: scaled, turned, its centre on `centre`.
    a = math.radians(angle)
    sx, sy = zoom, thick / strip.shape[0]
    m = np.array([[math.cos(a) * sx, -math.sin(a) * sy, 0], [math.sin(a) * sx, math.cos(a) * sy, 0]])
    m[0, 2] = centre[0] - (m[0, 0] * strip.shape[1] / 2 + m[0, 1] * strip.shape[0] / 2)
    m[1, 2] = centre[1] - (m[1, 0] * strip.shape[1] / 2 + m[1, 1] * strip.shape[0] / 2)
    body = cv2.warpAffine(strip, m, (TILE_W, TILE_H), flags=cv2.INTER_LINEAR).astype(np.float32)
    cover = cv2.warpAffine(alpha, m, (TILE_W, TILE_H), flags=cv2.INTER_LINEAR)
    if rng.random() < 0.5:  # its shadow, to one side
        d = rng.uniform(0, 2 * math.pi)
        off = thick * rng.uniform(0.2, 0.8)
        shift = np.float32([[1, 0, math.cos(d) * off], [0, 1, math.sin(d) * off]])
        shade = cv2.GaussianBlur(cv2.warpAffine(cover, shift, (TILE_W, TILE_H)), (0, 0),
                                 max(1.0, thick * 0.25))
        img *= (1 - rng.uniform(0.2, 0.5) * shade)[..., None]
    if rng.random() < 0.5:
        add_clutter(rng, img, cover)
    img = img * (1 - cover[..., None]) + body * cover[..., None]
    return img, cover


def quiet_worker(_):
    # Each loading process draws its samples on one thread: several such processes beside the
    # training's own threads would otherwise crowd the processor.
    cv2.setNumThreads(1)
    torch.set_num_threads(1)


class Samples(torch.utils.data.Dataset):
    def __init__(self, photos, seed, count):
        self.photos, self.seed, self.count = photos, seed, count

    def __len__(self):
        return self.count

    def __getitem__(self, index):
        rng = np.random.default_rng([self.seed, index])
        i = int(rng.integers(len(self.photos.items)))
        if rng.random() < 0.4:
            img, target = real_sample(self.photos, i, rng)
        else:
            img, target = pasted_sample(self.photos, i, rng)
        img = photometric(rng, img)
        # The answer at half the resolution, as the network gives it.
        target = cv2.resize(target, (TILE_W // 2, TILE_H // 2), interpolation=cv2.INTER_AREA)
        x = torch.from_numpy(img.astype(np.float32).transpose(2, 0, 1) / 255.0 - 0.5)
        return x, torch.from_numpy(target[None])


# Training --------------------------------------------------------------------------------------


def sha256(path):
    with open(path, 'rb') as f:
        return hashlib.sha256(f.read()).hexdigest()[:16]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('boxes')
    parser.add_argument('photos')
    parser.add_argument('--out', required=True)
    parser.add_argument('--seed', type=int, default=20270102)
    parser.add_argument('--steps', type=int, default=5000)
    parser.add_argument('--batch', type=int, default=24)
    parser.add_argument('--exclude-fold', type=int, default=None)
    parser.add_argument('--stamp')
    parser.add_argument('--commit', default='unknown')
    parser.add_argument('--preview', help='write a few training samples as one PNG and stop')
    args = parser.parse_args()

    torch.manual_seed(args.seed)
    torch.set_num_threads(4)
    torch.use_deterministic_algorithms(True)
    photos = Photos(args.boxes, args.photos, args.exclude_fold)
    log('trainbodies: %d photos with their bodies' % len(photos.items))
    samples = Samples(photos, args.seed, args.steps * args.batch)
    if args.preview:
        tiles = []
        for k in range(12):
            x, t = samples[k]
            img = ((x.numpy().transpose(1, 2, 0) + 0.5) * 255).astype(np.uint8).copy()
            edge = cv2.resize(t[0].numpy(), (TILE_W, TILE_H)) > 0.5
            contours, _ = cv2.findContours(edge.astype(np.uint8), cv2.RETR_EXTERNAL,
                                           cv2.CHAIN_APPROX_NONE)
            cv2.drawContours(img, contours, -1, (255, 0, 255), 1)
            tiles.append(img)
        rows = [np.hstack(tiles[r:r + 4]) for r in range(0, 12, 4)]
        cv2.imwrite(args.preview, np.vstack(rows))
        return
    loader = torch.utils.data.DataLoader(samples, batch_size=args.batch, shuffle=False,
                                         num_workers=4, worker_init_fn=quiet_worker)
    net = BodyNet()
    optimiser = torch.optim.AdamW(net.parameters(), lr=3e-3, weight_decay=1e-4)
    schedule = torch.optim.lr_scheduler.OneCycleLR(optimiser, max_lr=3e-3,
                                                   total_steps=args.steps, pct_start=0.1)
    net.train()
    running = 0.0
    for step, (x, target) in enumerate(loader):
        logits = net(x)
        p = torch.sigmoid(logits)
        bce = F.binary_cross_entropy_with_logits(logits, target)
        overlap = (p * target).sum((1, 2, 3))
        dice = 1 - (2 * overlap + 1) / (p.sum((1, 2, 3)) + target.sum((1, 2, 3)) + 1)
        loss = bce + 0.5 * dice.mean()
        optimiser.zero_grad()
        loss.backward()
        optimiser.step()
        schedule.step()
        running = 0.98 * running + 0.02 * float(loss) if step else float(loss)
        if step % 100 == 0 or step + 1 == args.steps:
            log('step %5d  loss %.4f' % (step, running))
    net.eval()
    dummy = torch.zeros(1, 3, 192, 320)
    torch.onnx.export(net, dummy, args.out, opset_version=11, input_names=['scene'],
                      output_names=['body'],
                      dynamic_axes={'scene': {2: 'height', 3: 'width'},
                                    'body': {2: 'height', 3: 'width'}})
    digest = sha256(args.out)
    log('trainbodies: wrote %s (sha256 %s)' % (args.out, digest))
    if args.stamp:
        folder = os.path.basename(os.path.normpath(args.photos))
        with open(args.stamp, 'w') as f:
            f.write('# The photo reader\'s body network, bodies.onnx. Generated: do not edit; '
                    'retrain with\n#   tools/trainbodies.sh (trainbodies.py BOXES %s --seed %d '
                    '--steps %d)\n' % (folder, args.seed, args.steps))
            f.write('# data: %s/ (%d photos with their bodies as tools/bodyboxes found them; '
                    'labels.csv sha256 %s; boxes sha256 %s), and scenes made from them\n'
                    % (folder, len(photos.items), sha256(os.path.join(args.photos, 'labels.csv')),
                       sha256(args.boxes)))
            f.write('# commit: %s\n# seed: %d\n# bodies.onnx sha256: %s\n'
                    % (args.commit, args.seed, digest))


if __name__ == '__main__':
    main()
