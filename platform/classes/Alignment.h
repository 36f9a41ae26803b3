#pragma once
// How a text sits in its box: across, and for labels also down.
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout { tlTop, tlCenter, tlBottom };
