package com.gameruntime.bridge;

import java.lang.ref.Cleaner;
import java.lang.reflect.InvocationHandler;
import java.lang.reflect.Method;

/**
 * Routes every call on a proxy to the native handler registered under a handle,
 * by method name. The handle is released when the proxy is collected, so a proxy
 * handed to Java code stays answerable for as long as Java keeps it.
 */
final class NativeInvocationHandler implements InvocationHandler {
    private static final Cleaner CLEANER = Cleaner.create();
    private static final Object[] NO_ARGUMENTS = new Object[0];

    private final long handle;

    NativeInvocationHandler(long handle) {
        this.handle = handle;
        CLEANER.register(this, new Release(handle));
    }

    @Override
    public Object invoke(Object proxy, Method method, Object[] args) {
        if (method.getDeclaringClass() == Object.class) {
            switch (method.getName()) {
                case "equals": return proxy == args[0];
                case "hashCode": return System.identityHashCode(proxy);
                case "toString": return "NativeProxy(" + proxy.getClass().getInterfaces()[0].getName() + ")#" + handle;
                default: break;
            }
        }
        Object result = dispatch(handle, method.getName(), args == null ? NO_ARGUMENTS : args);
        return coerce(method.getReturnType(), result);
    }

    // Native code answers int, long or double; the proxy wants the declared type's box.
    private static Object coerce(Class<?> type, Object result) {
        if (type == void.class) return null;
        if (!(result instanceof Number)) return result;
        Number number = (Number) result;
        if (type == int.class || type == Integer.class) return number.intValue();
        if (type == long.class || type == Long.class) return number.longValue();
        if (type == double.class || type == Double.class) return number.doubleValue();
        if (type == float.class || type == Float.class) return number.floatValue();
        if (type == short.class || type == Short.class) return number.shortValue();
        if (type == byte.class || type == Byte.class) return number.byteValue();
        return result;
    }

    private static native Object dispatch(long handle, String method, Object[] args);

    private static native void release(long handle);

    private static final class Release implements Runnable {
        private final long handle;

        Release(long handle) { this.handle = handle; }

        @Override
        public void run() { release(handle); }
    }
}
