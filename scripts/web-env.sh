# Sourced by the web scripts: points Debian's emscripten at a writable copy of its cache and
# config inside CACHE-DIR (the shipped cache is frozen and read-only), and lets its linker
# find the node modules Debian installs. Usage: source scripts/web-env.sh CACHE-DIR
web_cache=${1:?cache folder}
mkdir -p "$web_cache"
web_cache=$(cd "$web_cache" && pwd)
if [ ! -f "$web_cache/emscripten.cfg" ] || [ ! -d "$web_cache/emcache" ]; then
  rm -rf "$web_cache/emcache.tmp"
  cp -r /usr/share/emscripten/cache "$web_cache/emcache.tmp"
  mv "$web_cache/emcache.tmp" "$web_cache/emcache"
  sed -e 's/^FROZEN_CACHE *=.*/FROZEN_CACHE = False/' /usr/share/emscripten/.emscripten >"$web_cache/emscripten.cfg"
  printf "\nCACHE = '%s'\n" "$web_cache/emcache" >>"$web_cache/emscripten.cfg"
fi
export EM_CONFIG="$web_cache/emscripten.cfg"
export EM_CACHE="$web_cache/emcache"
export NODE_PATH=/usr/share/nodejs
