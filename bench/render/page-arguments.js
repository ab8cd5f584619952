// The render benchmark's page takes its command line from the URL:
// bench_render.html?arg=--batteries&arg=70,1000&arg=--benchmark_filter=Game
Module.arguments = new URLSearchParams(location.search).getAll('arg');
